#include "midi/short_message.h"

namespace kiravo {

namespace {

// The low four bits of a status byte; a channel outside 0..15 must not spill into the kind.
uint8_t ChannelBits(int16_t channel) { return static_cast<uint8_t>(channel & 0x0F); }
// Data bytes keep the high bit clear, or a receiver would read them as a new status.
uint8_t DataBits(int value) { return static_cast<uint8_t>(value & 0x7F); }

ShortMessage ChannelMessage(uint8_t kind, int16_t channel, int data1, int data2) {
  return {static_cast<uint8_t>(kind | ChannelBits(channel)), DataBits(data1), DataBits(data2)};
}

}  // namespace

ShortMessage ShortMessage::FromPacked(uint32_t value) {
  return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8 & 0xFF),
          static_cast<uint8_t>(value >> 16 & 0xFF)};
}

std::size_t WireLength(uint8_t status) {
  if (status < 0x80) return 0;
  switch (status & 0xF0) {
    case 0xC0:  // program change
    case 0xD0:  // channel pressure
      return 2;
    case 0xF0:
      break;
    default:
      return 3;
  }
  switch (status) {
    case 0xF1:  // time code quarter frame
    case 0xF3:  // song select
      return 2;
    case 0xF2:  // song position
      return 3;
    case 0xF0:  // a system exclusive message never fits three bytes
    case 0xF4:
    case 0xF5:
    case 0xF7:
      return 0;
    default:
      return 1;
  }
}

ShortMessage NoteOnMessage(int16_t channel, int16_t note, uint8_t velocity) {
  return ChannelMessage(0x90, channel, note, velocity);
}

ShortMessage NoteOffMessage(int16_t channel, int16_t note) {
  return ChannelMessage(0x80, channel, note, FullVelocity);
}

ShortMessage AllSoundOffMessage(int16_t channel) { return ChannelMessage(0xB0, channel, 120, 0); }

ShortMessage AllNotesOffMessage(int16_t channel) { return ChannelMessage(0xB0, channel, 123, 0); }

}  // namespace kiravo
