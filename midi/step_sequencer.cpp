/*
 * Plays a table of chords as MIDI messages placed on the frames of successive audio blocks. A
 * block goes through Process, which counts beats itself, or ProcessFollowing, which takes them
 * from a transport; both keep picking the earliest of the next clock tick, beat and strum note
 * until the block is used up. Beat and FollowBeat decide when the step changes and share
 * StartStep, the sounding chord, the click and the frame count now_. Start and Stop leave a flag
 * for the next block, and a change of mode first ends what the other mode has sounding.
 */
#include "midi/step_sequencer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kiravo {

namespace {

// Stands for "no such event": it loses each std::min against a real frame.
constexpr uint64_t Never = std::numeric_limits<uint64_t>::max();
// Rounding slack of a transport's beat position: a beat this close is the beat itself.
constexpr double OnBeat = 1e-6;
// A transport further than this from where the last block said it would be was moved.
constexpr double RelocateBeats = 1.0 / 32;

// Rounds towards minus infinity, for frames before an anchor.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

void StepSequencer::SetTempo(int bpm) {
  // During a run Beat takes the pending tempo over, so the frames derived from the current anchor
  // stay valid until then.
  pendingBpm_ = std::clamp(bpm, SequencerMinTempo, SequencerMaxTempo);
  if (!running_) bpm_ = pendingBpm_;
}

void StepSequencer::SetSampleRate(uint32_t sampleRate) {
  if (sampleRate == 0 || sampleRate == sampleRate_) return;
  // Keep the next beat where it is in time: re-anchor there at the new rate.
  const uint64_t next = NextBeatFrame();
  // Only the remaining wait is converted: 4,800 frames at 48,000 become 4,410 at 44,100. The next
  // beat is read before the rate changes, as it depends on the old one.
  const uint64_t wait = next > now_ ? (next - now_) * sampleRate / sampleRate_ : 0;
  sampleRate_ = sampleRate;
  anchorFrame_ = now_ + wait;
  anchorBeat_ = beat_;
  // Ticks before that beat follow it at once.
  tick_ = std::max<uint64_t>(tick_, beat_ * ClockTicksPerBeat);
}

uint64_t StepSequencer::NextBeatFrame() const {
  // Multiplies from the anchor instead of adding up beat lengths, so rounding does not pile up: at
  // 48,000 and 110 bpm beat 11 is frame 288,000, where eleven steps of 26,181 would give 287,991.
  return anchorFrame_ + BeatFrame(beat_ - anchorBeat_, sampleRate_, bpm_);
}

uint64_t StepSequencer::NextTickFrame() const {
  if (!clockRunning_) return Never;
  const auto ticks = static_cast<int64_t>(tick_) - static_cast<int64_t>(anchorBeat_ * ClockTicksPerBeat);
  // At 48,000 and 120 bpm one tick is 60 * 48,000 / (24 * 120) = 1,000 frames.
  const int64_t frames = FloorDiv(ticks * 60 * static_cast<int64_t>(sampleRate_),
                                  int64_t{ClockTicksPerBeat} * bpm_);
  const int64_t at = static_cast<int64_t>(anchorFrame_) + frames;
  // A tick whose time has passed is due at the block's start; a frame before now_ would wrap the
  // unsigned offset in Process.
  return static_cast<uint64_t>(std::max<int64_t>(at, static_cast<int64_t>(now_)));
}

uint64_t StepSequencer::NextStrikeFrame() const {
  if (!soundingOn_ || struck_ >= sounding_.noteCount) return Never;
  return strikeStart_ + uint64_t{struck_} * sounding_.strumGapFrames;
}

void StepSequencer::EndSounding(uint32_t frame, SequencerOutput& out) {
  if (!soundingOn_) return;
  // Goes by struck_, not noteCount: a strum cut short sends no note-off for notes it never
  // started.
  for (uint8_t i = 0; i < struck_; ++i) {
    out.Send(frame, NoteOffMessage(sounding_.channel, sounding_.notes[i], 64));
  }
  soundingOn_ = false;
  struck_ = 0;
}

void StepSequencer::EndClick(uint32_t frame, SequencerOutput& out) {
  if (clickOn_ < 0) return;
  out.Send(frame, NoteOffMessage(ClickChannel, clickOn_, 64));
  clickOn_ = -1;
}

void StepSequencer::Halt(uint32_t frame, SequencerOutput& out) {
  EndSounding(frame, out);
  EndClick(frame, out);
  // The clock flag is shared with following, so without a run it is left to EndFollowing and 0xFC
  // goes out once.
  if (running_ && clockRunning_) out.Send(frame, ClockStopMessage);
  if (running_) clockRunning_ = false;
  running_ = false;
  bpm_ = pendingBpm_;
}

void StepSequencer::EndFollowing(uint32_t frame, SequencerOutput& out) {
  if (!following_) return;
  EndSounding(frame, out);
  EndClick(frame, out);
  if (clockRunning_) out.Send(frame, ClockStopMessage);
  clockRunning_ = false;
  following_ = false;
}

void StepSequencer::StartStep(uint32_t frame, SequencerOutput& out) {
  const SequencerChord& chord = steps_.steps[step_];
  // At least 1, so the decrement in Beat cannot wrap below zero.
  beatsLeft_ = std::clamp<uint16_t>(chord.beats, 1, 16);
  // A copy, so the later note-offs match these notes even if SetSteps replaces the table
  // meanwhile.
  sounding_ = chord;
  sounding_.noteCount = std::min<uint8_t>(chord.noteCount, SequencerMaxNotes);
  soundingOn_ = true;
  struck_ = 0;
  strikeStart_ = now_ + frame;
  // The first note now, the strum's others as their frames come.
  Strike(frame, out);
  while (NextStrikeFrame() == strikeStart_) Strike(frame, out);
}

void StepSequencer::Strike(uint32_t frame, SequencerOutput& out) {
  if (!soundingOn_ || struck_ >= sounding_.noteCount) return;
  out.Send(frame, NoteOnMessage(sounding_.channel, sounding_.notes[struck_], SequencerVelocity));
  ++struck_;
}

// Plays beat number beat_ of a run. The old click ends first, then the chord may change and the
// new click sounds; a waiting tempo takes hold last, so that this beat is its anchor.
void StepSequencer::Beat(uint32_t frame, SequencerOutput& out) {
  EndClick(frame, out);
  bool clickThisBeat = click_;
  uint64_t barBeat = 0;  // the beat's place in its bar, from the first step or the count-in
  if (inCountIn_ > 0) {
    clickThisBeat = true;
    // With a count-in of 4 this runs 0, 1, 2, 3, so the first click gets the accent.
    barBeat = firstStepBeat_ - inCountIn_;
    --inCountIn_;
    if (inCountIn_ == 0) beatsLeft_ = 0;  // the first step starts on the next beat
  } else {
    if (beatsLeft_ == 0) {
      // A step boundary: the chord before ends, the next begins.
      EndSounding(frame, out);
      // The onset of the very first step must not advance past it.
      if (beat_ > firstStepBeat_) ++step_;
      if (step_ >= steps_.count) {
        if (!loop_ || steps_.count == 0) {
          Halt(frame, out);
          return;
        }
        step_ = 0;
      }
      StartStep(frame, out);
    }
    // A step of 4 leaves 3 here and reaches 0 on its fourth beat; the beat after that is the next
    // boundary.
    --beatsLeft_;
    // Counts on through loops: after a progression of 6 beats the second pass starts at 6 % 4 = 2,
    // without an accent.
    barBeat = beat_ - firstStepBeat_;
  }
  if (clickThisBeat) {
    clickOn_ = barBeat % BeatsPerBar == 0 ? ClickAccentNote : ClickNote;
    out.Send(frame, NoteOnMessage(ClickChannel, clickOn_, SequencerVelocity));
  }
  ++beat_;
  if (pendingBpm_ != bpm_) {
    // A new tempo counts from this beat on.
    anchorFrame_ = anchorFrame_ + BeatFrame(beat_ - 1 - anchorBeat_, sampleRate_, bpm_);
    // The anchor's frame was worked out above with the old anchor beat and tempo, so these two
    // change after it.
    anchorBeat_ = beat_ - 1;
    bpm_ = pendingBpm_;
    tick_ = std::max<uint64_t>(tick_, anchorBeat_ * ClockTicksPerBeat);
  }
}

void StepSequencer::Process(uint32_t frames, SequencerOutput& out) {
  EndFollowing(0, out);
  if (stopPending_) {
    stopPending_ = false;
    followHeld_ = true;
    Halt(0, out);
  }
  if (startPending_) {
    startPending_ = false;
    followHeld_ = false;
    Halt(0, out);
    if (steps_.count > 0) {
      running_ = true;
      bpm_ = pendingBpm_;
      now_ = 0;
      anchorFrame_ = 0;
      anchorBeat_ = 0;
      beat_ = 0;
      step_ = 0;
      beatsLeft_ = 0;
      inCountIn_ = countIn_;
      firstStepBeat_ = countIn_;
      tick_ = 0;
      clockRunning_ = clockOut_;
      if (clockRunning_) out.Send(0, ClockStartMessage);
    }
  }
  const uint64_t end = now_ + frames;
  // Clock ticks, beats and a strum's later notes in the order of their frames.
  while (running_) {
    const uint64_t tick = NextTickFrame();
    const uint64_t beat = NextBeatFrame();
    const uint64_t strike = NextStrikeFrame();
    const uint64_t at = std::min({tick, beat, strike});
    // An event exactly on the end belongs to the next block, at its offset 0.
    if (at >= end) break;
    const auto frame = static_cast<uint32_t>(at - now_);
    // On a shared frame the tick goes first, then the beat, so a strike left over from a chord
    // that ends there is not played.
    if (at == tick) {
      out.Send(frame, ClockTickMessage);
      ++tick_;
    } else if (at == beat) {
      Beat(frame, out);
    } else {
      Strike(frame, out);
    }
  }
  now_ = end;
}

// Walks the step lengths, clamped as in StartStep; each is at least 1, so the modulo never divides
// by 0. With lengths 4, 2 and 4 in loop, beat 15 becomes 5, which is in step 1 but not its first
// beat.
bool StepSequencer::StepAt(int64_t beat, uint8_t& step, bool& first) const {
  if (beat < 0 || steps_.count == 0) return false;
  int64_t total = 0;
  for (uint8_t i = 0; i < steps_.count; ++i) total += std::clamp<uint16_t>(steps_.steps[i].beats, 1, 16);
  if (beat >= total) {
    if (!loop_) return false;
    beat %= total;
  }
  int64_t start = 0;
  for (uint8_t i = 0; i < steps_.count; ++i) {
    const int64_t length = std::clamp<uint16_t>(steps_.steps[i].beats, 1, 16);
    if (beat < start + length) {
      step = i;
      first = beat == start;
      return true;
    }
    start += length;
  }
  return false;
}

void StepSequencer::FollowBeat(int64_t beat, uint32_t frame, SequencerOutput& out) {
  EndClick(frame, out);
  uint8_t step = 0;
  bool first = false;
  // Before beat 0, past the end or with an empty table, both chord and click stay silent.
  if (!StepAt(beat, step, first)) {
    EndSounding(frame, out);
    return;
  }
  // A step's first beat starts it; so does any beat while nothing sounds.
  if (first || !soundingOn_) {
    EndSounding(frame, out);
    step_ = step;
    StartStep(frame, out);
  }
  if (click_) {
    clickOn_ = beat % BeatsPerBar == 0 ? ClickAccentNote : ClickNote;
    out.Send(frame, NoteOnMessage(ClickChannel, clickOn_, SequencerVelocity));
  }
}

void StepSequencer::ProcessFollowing(uint32_t frames, const TransportPosition& at,
                                     SequencerOutput& out) {
  if (stopPending_) {
    stopPending_ = false;
    followHeld_ = true;
    Halt(0, out);
    EndFollowing(0, out);
  }
  if (startPending_) {
    startPending_ = false;
    followHeld_ = false;
  }
  // A run on its own tempo gives way to the transport.
  if (running_) Halt(0, out);
  // A non-finite value or a tempo of 0 would spoil the division and the integer casts below.
  const bool valid = std::isfinite(at.beat) && std::isfinite(at.bpm) && at.bpm > 0;
  if (!at.rolling || followHeld_ || !valid) {
    EndFollowing(0, out);
    now_ += frames;
    return;
  }
  const double framesPerBeat = 60.0 * sampleRate_ / at.bpm;
  if (!following_ || std::abs(at.beat - expectedBeat_) > RelocateBeats) {
    // A start or a relocate: the step that holds the position sounds from frame 0.
    EndSounding(0, out);
    EndClick(0, out);
    if (!following_) {
      // Read at a fresh start only: a relocate keeps the clock as it is and sends no second 0xFA.
      clockRunning_ = clockOut_;
      if (clockRunning_) out.Send(0, ClockStartMessage);
    }
    following_ = true;
    // The next whole beat to play: 2.5 gives 3, and 3.0000004 also gives 3, which is then played
    // at frame 0.
    followBeat_ = static_cast<int64_t>(std::ceil(at.beat - OnBeat));
    followTick_ = static_cast<int64_t>(std::ceil(at.beat * ClockTicksPerBeat - OnBeat));
    uint8_t step = 0;
    bool first = false;
    // Between beats the step that holds the position starts now, at 2.5 the one with beat 2. On a
    // beat, the loop below starts it through FollowBeat instead.
    if (static_cast<double>(followBeat_) > at.beat + OnBeat &&
        StepAt(static_cast<int64_t>(std::floor(at.beat)), step, first)) {
      step_ = step;
      StartStep(0, out);
    }
  }
  expectedBeat_ = at.beat + frames / framesPerBeat;
  // The slack lifts an offset such as 23,999.9999999 to frame 24,000. A beat slightly behind the
  // position, within the relocate limit, lands on frame 0 instead of being lost.
  const auto frameOf = [&](double beat) -> uint64_t {
    const double offset = std::floor((beat - at.beat) * framesPerBeat + OnBeat);
    return now_ + static_cast<uint64_t>(std::max(0.0, offset));
  };
  const uint64_t end = now_ + frames;
  while (following_) {
    const uint64_t tick =
        clockRunning_ ? frameOf(static_cast<double>(followTick_) / ClockTicksPerBeat) : Never;
    const uint64_t beat = frameOf(static_cast<double>(followBeat_));
    const uint64_t strike = NextStrikeFrame();
    const uint64_t next = std::min({tick, beat, strike});
    if (next >= end) break;
    const auto frame = static_cast<uint32_t>(next - now_);
    if (next == tick) {
      out.Send(frame, ClockTickMessage);
      ++followTick_;
    } else if (next == beat) {
      // The counter moves on by itself, so a beat is not played twice when the reported position
      // wavers a little.
      FollowBeat(followBeat_++, frame, out);
    } else {
      Strike(frame, out);
    }
  }
  now_ = end;
}

}  // namespace kiravo
