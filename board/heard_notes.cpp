/*
 * Tracks which notes sound at the input, per channel, in two sets: keys that are down and keys let
 * go while the pedal was down. Input sorts each message through ClassifyInput and moves notes
 * between the sets, and SoundingSet joins them across the channels. The pedal is one state for all
 * channels.
 */
#include "board/heard_notes.h"

#include "board/play_triggers.h"
#include "midi/midi_input_parser.h"

namespace kiravo {

namespace {

constexpr uint8_t AllSoundOff = 120;
constexpr uint8_t AllNotesOff = 123;

}  // namespace

bool HeardNotes::Input(ShortMessage message, int lowestTrigger, int16_t boardChannel) {
  // Kept for the return value: a key released under the pedal only changes sets, so it counts as
  // no change.
  const std::bitset<128> before = SoundingSet();
  const InputDecision decision = ClassifyInput(message, lowestTrigger, boardChannel);
  const std::size_t channel = message.status & 0x0F;
  const std::size_t note = message.data1 & 0x7F;
  switch (decision.action) {
    case InputAction::SustainOn:
      pedal_ = true;
      break;
    case InputAction::SustainOff:
      pedal_ = false;
      // Keys still down are in down_ and sound on.
      for (auto& held : sustained_) held.reset();
      break;
    case InputAction::PassThrough:
      switch (KindOf(message)) {
        case MessageKind::NoteOn:
          down_[channel].set(note);
          // Struck again, the note belongs to its key, so that lifting the pedal does not end it.
          sustained_[channel].reset(note);
          break;
        case MessageKind::NoteOff:
          if (down_[channel].test(note) && pedal_) sustained_[channel].set(note);
          down_[channel].reset(note);
          break;
        case MessageKind::ControlChange:
          if (message.data1 == AllNotesOff || message.data1 == AllSoundOff) {
            down_[channel].reset();
            sustained_[channel].reset();
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return SoundingSet() != before;
}

std::bitset<128> HeardNotes::SoundingSet() const {
  std::bitset<128> all;
  for (std::size_t c = 0; c < down_.size(); ++c) all |= down_[c] | sustained_[c];
  return all;
}

std::vector<int16_t> HeardNotes::Sounding() const {
  const std::bitset<128> all = SoundingSet();
  std::vector<int16_t> notes;
  for (std::size_t n = 0; n < all.size(); ++n) {
    if (all.test(n)) notes.push_back(static_cast<int16_t>(n));
  }
  return notes;
}

void HeardNotes::Clear() {
  for (auto& held : down_) held.reset();
  for (auto& held : sustained_) held.reset();
  pedal_ = false;
}

}  // namespace kiravo
