#include "midi/short_message.h"

namespace kiravo {

namespace {

ShortMessage ChannelMessage(uint8_t kind, int16_t channel, int data1, int data2) {
  return {static_cast<uint8_t>(kind | ChannelBits(channel)), DataBits(data1), DataBits(data2)};
}

}  // namespace

// Wire order low byte first: status, then the two data bytes.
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

ShortMessage NoteOffMessage(int16_t channel, int16_t note, uint8_t velocity) {
  return ChannelMessage(0x80, channel, note, velocity);
}

ShortMessage ControlChangeMessage(int16_t channel, int controller, int value) {
  return ChannelMessage(0xB0, channel, controller, value);
}

ShortMessage AllSoundOffMessage(int16_t channel) {
  return ControlChangeMessage(channel, AllSoundOffController, 0);
}

ShortMessage AllNotesOffMessage(int16_t channel) {
  return ControlChangeMessage(channel, AllNotesOffController, 0);
}

}  // namespace kiravo
