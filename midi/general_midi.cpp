// The program change of a General MIDI program.
#include "midi/general_midi.h"

namespace kiravo {

std::optional<ShortMessage> ProgramChangeMessage(int16_t channel, int program) {
  if (channel < 0 || channel > 15 || program < 1 || program > 128) return std::nullopt;
  return ShortMessage{static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(program - 1), 0};
}

}  // namespace kiravo
