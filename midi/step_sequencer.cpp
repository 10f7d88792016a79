#include "midi/step_sequencer.h"

#include <algorithm>

namespace kiravo {

void StepSequencer::SetTempo(int bpm) {
  pendingBpm_ = std::clamp(bpm, SequencerMinTempo, SequencerMaxTempo);
  if (!running_) bpm_ = pendingBpm_;
}

void StepSequencer::SetSampleRate(uint32_t sampleRate) {
  if (sampleRate == 0 || sampleRate == sampleRate_) return;
  // Keep the next beat where it is in time: re-anchor there at the new rate.
  const uint64_t next = NextBeatFrame();
  const uint64_t wait = next > now_ ? (next - now_) * sampleRate / sampleRate_ : 0;
  sampleRate_ = sampleRate;
  anchorFrame_ = now_ + wait;
  anchorBeat_ = beat_;
}

uint64_t StepSequencer::NextBeatFrame() const {
  return anchorFrame_ + BeatFrame(beat_ - anchorBeat_, sampleRate_, bpm_);
}

void StepSequencer::EndSounding(uint32_t frame, SequencerOutput& out) {
  if (!soundingOn_) return;
  for (uint8_t i = 0; i < sounding_.noteCount; ++i) {
    out.Send(frame, NoteOffMessage(sounding_.channel, sounding_.notes[i], 64));
  }
  soundingOn_ = false;
}

void StepSequencer::EndClick(uint32_t frame, SequencerOutput& out) {
  if (clickOn_ < 0) return;
  out.Send(frame, NoteOffMessage(ClickChannel, clickOn_, 64));
  clickOn_ = -1;
}

void StepSequencer::Halt(uint32_t frame, SequencerOutput& out) {
  EndSounding(frame, out);
  EndClick(frame, out);
  running_ = false;
  bpm_ = pendingBpm_;
}

void StepSequencer::StartStep(uint32_t frame, SequencerOutput& out) {
  const SequencerChord& chord = steps_.steps[step_];
  beatsLeft_ = std::clamp<uint16_t>(chord.beats, 1, 16);
  sounding_ = chord;
  sounding_.noteCount = std::min<uint8_t>(chord.noteCount, SequencerMaxNotes);
  for (uint8_t i = 0; i < sounding_.noteCount; ++i) {
    out.Send(frame, NoteOnMessage(sounding_.channel, sounding_.notes[i], SequencerVelocity));
  }
  soundingOn_ = true;
}

void StepSequencer::Beat(uint32_t frame, SequencerOutput& out) {
  EndClick(frame, out);
  bool clickThisBeat = click_;
  uint64_t barBeat = 0;  // the beat's place in its bar, from the first step or the count-in
  if (inCountIn_ > 0) {
    clickThisBeat = true;
    barBeat = firstStepBeat_ - inCountIn_;
    --inCountIn_;
    if (inCountIn_ == 0) beatsLeft_ = 0;  // the first step starts on the next beat
  } else {
    if (beatsLeft_ == 0) {
      // A step boundary: the chord before ends, the next begins.
      EndSounding(frame, out);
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
    --beatsLeft_;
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
    anchorBeat_ = beat_ - 1;
    bpm_ = pendingBpm_;
  }
}

void StepSequencer::Process(uint32_t frames, SequencerOutput& out) {
  if (stopPending_) {
    stopPending_ = false;
    Halt(0, out);
  }
  if (startPending_) {
    startPending_ = false;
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
    }
  }
  if (!running_) return;
  const uint64_t end = now_ + frames;
  for (uint64_t at = NextBeatFrame(); running_ && at < end; at = NextBeatFrame()) {
    Beat(static_cast<uint32_t>(at - now_), out);
  }
  now_ = end;
}

}  // namespace kiravo
