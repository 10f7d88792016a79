// The live player's note table, strums on the frame clock, the pedal and pass-through.
#include "board/live_core.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "midi/midi_input_parser.h"

namespace kiravo {

namespace {

// The size of the table means that no slot has this panel; callers check the slot before using it.
std::size_t SlotOfPanel(int panel) {
  for (std::size_t slot = 0; slot < TriggerPanels.size(); ++slot) {
    if (TriggerPanels[slot] == panel) return slot;
  }
  return TriggerPanels.size();
}

bool IsAllOff(ShortMessage message) {
  return KindOf(message) == MessageKind::ControlChange &&
         (message.data1 == AllSoundOffController || message.data1 == AllNotesOffController);
}

}  // namespace

// Rounds to the nearest frame: 5 ms at 44100 Hz are 220.5 frames and give 221. A rate that is
// zero, negative, infinite or not a number gives 0, which strikes the whole chord at once.
uint32_t StrumGapFrames(int milliseconds, double sampleRate) {
  const int gap = std::clamp(milliseconds, 0, static_cast<int>(LongestStrumGap.count()));
  if (!(sampleRate > 0.0) || !std::isfinite(sampleRate)) return 0;
  return static_cast<uint32_t>(std::llround(gap * sampleRate / 1000.0));
}

LiveCore::LiveCore(const LiveChordTable& table) : table_(table) {}

// Events have to come in rising frame order; one beyond the block is moved to its last frame.
void LiveCore::Process(std::span<const LiveEvent> input, uint32_t frames, LiveSink& out) {
  const uint32_t last = frames > 0 ? frames - 1 : 0;
  for (const LiveEvent& event : input) Feed({std::min(event.frame, last), event.message}, out);
  FinishBlock(frames, out);
}

void LiveCore::Feed(const LiveEvent& event, LiveSink& out) {
  // Time never runs back within a block: an event earlier than the one before it is handled at
  // that one's frame.
  lastFrame_ = std::max(lastFrame_, event.frame);
  // Strikes only what is due before this frame. With notes due at 0, 100 and 200, a release at 200
  // comes first and the third note stays silent.
  StrikeDue(clock_ + lastFrame_, false, out);
  Handle({lastFrame_, event.message}, out);
}

void LiveCore::FinishBlock(uint32_t frames, LiveSink& out) {
  // A note due exactly at the block's end belongs to the next block, where it gets frame 0. Due
  // times count on clock_, so a strum runs on across blocks.
  StrikeDue(clock_ + std::max(frames, lastFrame_), false, out);
  clock_ += std::max(frames, lastFrame_);
  lastFrame_ = 0;
}

void LiveCore::Handle(const LiveEvent& event, LiveSink& out) {
  const int16_t channel = static_cast<int16_t>(std::clamp(settings_.board.channel, 0, 14));
  // A key that goes up ends everything its note-ons started, even after the lowest trigger moved:
  // the chords it triggered and the note it passed on.
  if (KindOf(event.message) == MessageKind::NoteOff) {
    const uint8_t note = event.message.data1 & 0x7F;
    bool ended = false;
    // All slots are searched, because one key can hold several chords if the lowest trigger moved
    // between its note-ons.
    for (std::size_t slot = 0; slot < chords_.size(); ++slot) {
      if (chords_[slot].state == ChordState::Held && chords_[slot].triggerNote == note) {
        Release(slot, event.frame, out);
        ended = true;
      }
    }
    if (passed_[event.message.status & 0x0F][note] != 0) {
      const ShortMessage onBoardChannel = {
          static_cast<uint8_t>((event.message.status & 0xF0) | static_cast<uint8_t>(channel)),
          event.message.data1, event.message.data2};
      PassOn(event.message, onBoardChannel, event.frame, out);
      ended = true;
    }
    // Otherwise the same note-off would be classified as well and could go out a second time.
    if (ended) return;
  }
  const InputDecision decision = ClassifyInput(event.message, settings_.lowestTrigger, channel);
  switch (decision.action) {
    case InputAction::Ignore:
      return;
    case InputAction::Trigger:
      if (const std::size_t slot = SlotOfPanel(decision.panel); slot < chords_.size()) {
        Trigger(slot, event.message.data1 & 0x7F, decision.velocity, event.frame, out);
      }
      return;
    case InputAction::Release:
      if (const std::size_t slot = SlotOfPanel(decision.panel); slot < chords_.size()) {
        Release(slot, event.frame, out);
      }
      return;
    case InputAction::SustainOn:
    case InputAction::SustainOff:
      Pedal(event.message.data2, event.frame, out);
      return;
    case InputAction::PassThrough:
      PassOn(event.message, decision.message, event.frame, out);
      return;
  }
}

void LiveCore::Trigger(std::size_t slot, uint8_t note, uint8_t velocity, uint32_t frame,
                       LiveSink& out) {
  Chord& chord = chords_[slot];
  // A repeated trigger note starts its chord afresh.
  if (chord.state == ChordState::Held) Release(slot, frame, out);
  // A panel without a chord leaves previous_ alone, so the next nearest voicing still follows the
  // last chord that played.
  const LiveChord notes = table_.Notes(settings_.board, slot, previous_.Notes());
  if (notes.count == 0) return;
  previous_ = notes;
  // This may overwrite a chord held by the pedal; its notes live on in notes_ and end when the
  // pedal goes up.
  chord = {};
  chord.notes = notes;
  auto begin = chord.notes.notes.begin();
  auto end = begin + static_cast<std::ptrdiff_t>(notes.count);
  // Only the chord's copy is sorted; previous_ keeps the table's order.
  if (settings_.strum == StrumStyle::Up) std::stable_sort(begin, end);
  if (settings_.strum == StrumStyle::Down) std::stable_sort(begin, end, std::greater<>());
  chord.state = ChordState::Held;
  chord.channel = static_cast<uint8_t>(std::clamp(settings_.board.channel, 0, 14));
  chord.velocity = velocity;
  chord.triggerNote = note;
  chord.gap = settings_.strum == StrumStyle::Together ? 0 : settings_.strumGapFrames;
  chord.nextDue = clock_ + frame;
  chord.order = ++started_;
  // Inclusive, so the first note sounds at the trigger's own frame, and with a gap of 0 all the
  // others too.
  StrikeDue(clock_ + frame, true, out);
}

// Lets go only of the notes already struck. A chord of four released after two ends those two, and
// StrikeDue passes over the rest because the chord is no longer Held.
void LiveCore::Release(std::size_t slot, uint32_t frame, LiveSink& out) {
  Chord& chord = chords_[slot];
  if (chord.state != ChordState::Held) return;
  for (std::size_t i = 0; i < chord.started; ++i) {
    const int16_t note = chord.notes.notes[i];
    // StrikeDue counts notes outside 0..127 as started without sending them, so they hold no cell
    // here.
    if (note >= 0 && note <= 127) LetGo(chord.channel, static_cast<uint8_t>(note), frame, out, true);
  }
  chord.state = pedalDown_ && chord.started > 0 ? ChordState::Sustained : ChordState::Idle;
}

void LiveCore::Pedal(uint8_t value, uint32_t frame, LiveSink& out) {
  const uint8_t channel = static_cast<uint8_t>(std::clamp(settings_.board.channel, 0, 14));
  // The value goes out unchanged, so in-between pedal positions reach the device.
  out.Send(frame, ControlChangeMessage(channel, SustainController, value));
  if (IsPedalDown(value)) {
    pedalDown_ = true;
    // Remembers each channel that got the pedal, as the board's channel can change before it goes
    // up.
    pedalChannels_ = static_cast<uint16_t>(pedalChannels_ | 1U << channel);
    return;
  }
  // The channels used earlier need the pedal-up as well, or their notes would go on sounding at
  // the device.
  for (uint8_t other = 0; other < Channels; ++other) {
    if (other != channel && (pedalChannels_ & 1U << other) != 0) {
      out.Send(frame, ControlChangeMessage(other, SustainController, value));
    }
  }
  pedalDown_ = false;
  pedalChannels_ = 0;
  for (uint8_t ch = 0; ch < Channels; ++ch) {
    for (uint8_t note = 0; note < NotesPerChannel; ++note) {
      NoteCell& cell = notes_[ch][note];
      if (!cell.sustained) continue;
      cell.sustained = false;
      // A note that a key or a chord has taken again meanwhile still has holders and sounds on
      // without the pedal.
      if (cell.holders == 0 && cell.sounding) End(cell, NoteOffMessage(ch, note), frame, out);
    }
  }
  for (Chord& chord : chords_) {
    if (chord.state == ChordState::Sustained) chord.state = ChordState::Idle;
  }
}

void LiveCore::PassOn(ShortMessage original, ShortMessage onBoardChannel, uint32_t frame,
                      LiveSink& out) {
  const uint8_t inChannel = original.status & 0x0F;
  const uint8_t inNote = original.data1 & 0x7F;
  const uint8_t outChannel = onBoardChannel.status & 0x0F;
  switch (KindOf(original)) {
    case MessageKind::NoteOn: {
      if (!settings_.passThrough) return;
      // Holds the output channel plus one, 0 meaning nothing passed: a note sent to channel 0 is
      // stored as 1. The note-off thus finds its channel even after the board's channel has
      // changed.
      uint8_t& passed = passed_[inChannel][inNote];
      if (passed != 0) {
        // The same key again before its note-off: one more strike of the note it holds, and one
        // more ending at its end.
        NoteCell& cell = Cell(static_cast<uint8_t>(passed - 1), inNote);
        if (cell.struck < UINT16_MAX) ++cell.struck;
        out.Send(frame, NoteOnMessage(static_cast<int16_t>(passed - 1), inNote, onBoardChannel.data2));
        return;
      }
      passed = static_cast<uint8_t>(outChannel + 1);
      NoteOn(outChannel, inNote, onBoardChannel.data2, frame, out);
      return;
    }
    case MessageKind::NoteOff: {
      uint8_t& passed = passed_[inChannel][inNote];
      if (passed == 0) {
        if (settings_.passThrough) out.Send(frame, onBoardChannel);
        return;
      }
      // A passed note ends with its own note-off on the channel it went to, whatever the pedal
      // does and even after pass-through was turned off.
      const uint8_t channel = static_cast<uint8_t>(passed - 1);
      passed = 0;
      NoteCell& cell = Cell(channel, inNote);
      if (cell.holders > 0) --cell.holders;
      // A chord holding the same note keeps it sounding; the note-off is then sent when that chord
      // lets go.
      if (cell.holders == 0 && cell.sounding) {
        End(cell,
            {static_cast<uint8_t>((onBoardChannel.status & 0xF0) | channel), onBoardChannel.data1,
             onBoardChannel.data2},
            frame, out);
      }
      return;
    }
    default:
      if (IsAllOff(original)) {
        // Resetting the chords also drops the strum notes not yet struck, which would otherwise
        // sound after the all-off.
        for (std::size_t slot = 0; slot < chords_.size(); ++slot) chords_[slot] = {};
        for (uint8_t ch = 0; ch < Channels; ++ch) {
          for (uint8_t note = 0; note < NotesPerChannel; ++note) {
            NoteCell& cell = notes_[ch][note];
            if (cell.sounding) End(cell, NoteOffMessage(ch, note), frame, out);
            cell = {};
            // A later note-off of such a key then counts as one that was never passed on.
            passed_[ch][note] = 0;
          }
        }
      }
      if (settings_.passThrough) out.Send(frame, onBoardChannel);
      return;
  }
}

// Strikes one note per turn, the earliest due among all held chords, with the chord started first
// winning a tie. Overlapping strums therefore go out in order of time. The loop ends because each
// turn advances one chord's started count.
void LiveCore::StrikeDue(uint64_t until, bool inclusive, LiveSink& out) {
  for (;;) {
    Chord* next = nullptr;
    for (Chord& chord : chords_) {
      if (chord.state != ChordState::Held || chord.started == chord.notes.count) continue;
      const bool due = inclusive ? chord.nextDue <= until : chord.nextDue < until;
      if (!due) continue;
      if (next == nullptr || chord.nextDue < next->nextDue ||
          (chord.nextDue == next->nextDue && chord.order < next->order)) {
        next = &chord;
      }
    }
    if (next == nullptr) return;
    const int16_t note = next->notes.notes[next->started++];
    // This cannot go below zero: FinishBlock strikes everything due before the block's end before
    // it moves clock_ there.
    const uint32_t frame = static_cast<uint32_t>(next->nextDue - clock_);
    // A note outside the MIDI notes fits no message: nothing is sent for it.
    if (note >= 0 && note <= 127) {
      NoteOn(next->channel, static_cast<uint8_t>(note), next->velocity, frame, out);
    }
    next->nextDue += next->gap;
  }
}

// A cell is shared by all chords and keys that sound the same note on a channel. holders counts
// who still needs it and struck counts the note-ons sent; both stop at their highest value instead
// of wrapping to 0.
void LiveCore::NoteOn(uint8_t channel, uint8_t note, uint8_t velocity, uint32_t frame,
                      LiveSink& out) {
  NoteCell& cell = Cell(channel, note);
  if (cell.holders < UINT8_MAX) ++cell.holders;
  if (cell.struck < UINT16_MAX) ++cell.struck;
  cell.sounding = true;
  out.Send(frame, NoteOnMessage(channel, note, velocity));
}

// Sends one note-off for each note-on since the note began, and at least one. If two chords struck
// note 60, two note-offs go out once the last holder lets go. holders is left to the caller.
void LiveCore::End(NoteCell& cell, ShortMessage off, uint32_t frame, LiveSink& out) {
  const uint16_t endings = cell.struck == 0 ? 1 : cell.struck;
  for (uint16_t i = 0; i < endings; ++i) out.Send(frame, off);
  cell.sounding = false;
  cell.sustained = false;
  cell.struck = 0;
}

// Gives up one holder. The note ends only when none is left, and if the pedal is down it is marked
// as sustained instead, for Pedal to end.
void LiveCore::LetGo(uint8_t channel, uint8_t note, uint32_t frame, LiveSink& out,
                     bool pedalHolds) {
  NoteCell& cell = Cell(channel, note);
  if (cell.holders > 0) --cell.holders;
  if (cell.holders > 0 || !cell.sounding) return;
  if (pedalHolds && pedalDown_) {
    cell.sustained = true;
    return;
  }
  End(cell, NoteOffMessage(channel, note), frame, out);
}

// Silences everything at once, ignoring holders and pedal. clock_ and previous_ stay, so time runs
// on and the next nearest voicing still follows the last chord.
void LiveCore::EndAll(uint32_t frame, LiveSink& out) {
  chords_ = {};
  for (uint8_t ch = 0; ch < Channels; ++ch) {
    for (uint8_t note = 0; note < NotesPerChannel; ++note) {
      NoteCell& cell = notes_[ch][note];
      if (cell.sounding) End(cell, NoteOffMessage(ch, note), frame, out);
      cell = {};
    }
  }
  passed_ = {};
  for (uint8_t ch = 0; ch < Channels; ++ch) {
    // Pedal-up goes to each channel that got a pedal-down, or the device would keep holding notes.
    if ((pedalChannels_ & 1U << ch) != 0) out.Send(frame, ControlChangeMessage(ch, SustainController, 0));
  }
  pedalDown_ = false;
  pedalChannels_ = 0;
}

// Gives the slot plus one of the chord started last, or 0 for none. A chord held only by the pedal
// counts, and the starting order decides, not the slot.
int LiveCore::Sounding() const {
  const Chord* last = nullptr;
  for (const Chord& chord : chords_) {
    if (chord.state != ChordState::Idle && (last == nullptr || chord.order > last->order)) {
      last = &chord;
    }
  }
  return last == nullptr ? 0 : static_cast<int>(last - chords_.data()) + 1;
}

// Counts cells, not strikes: a note that two chords share on one channel is one.
std::size_t LiveCore::SoundingNoteCount() const {
  std::size_t count = 0;
  for (const auto& channel : notes_) {
    for (const NoteCell& cell : channel) count += cell.sounding ? 1 : 0;
  }
  return count;
}

}  // namespace kiravo
