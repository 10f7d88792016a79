/*
 * Assembles messages byte by byte from a small state: the status in force, up to two data bytes,
 * and whether a system exclusive is being skipped. Push advances that state and returns a message
 * at the byte that completes it. Feed just calls Push for each byte, so chunk borders make no
 * difference.
 */
#include "midi/midi_input_parser.h"

namespace kiravo {

namespace {

constexpr uint8_t SysExStart = 0xF0;
constexpr uint8_t SysExEnd = 0xF7;
constexpr uint8_t TuneRequest = 0xF6;
constexpr uint8_t FirstRealTime = 0xF8;

}  // namespace

MessageKind KindOf(ShortMessage message) {
  switch (message.status & 0xF0) {
    case 0x80:
      return MessageKind::NoteOff;
    case 0x90:
      return message.data2 == 0 ? MessageKind::NoteOff : MessageKind::NoteOn;
    case 0xA0:
      return MessageKind::PolyPressure;
    case 0xB0:
      return MessageKind::ControlChange;
    case 0xC0:
      return MessageKind::ProgramChange;
    case 0xD0:
      return MessageKind::ChannelPressure;
    case 0xE0:
      return MessageKind::PitchBend;
    default:
      // A value below 0x80 is no status at all but would also come out as SystemCommon.
      return message.status >= FirstRealTime ? MessageKind::SystemRealTime
                                             : MessageKind::SystemCommon;
  }
}

bool IsChannelMessage(ShortMessage message) {
  return message.status >= 0x80 && message.status < 0xF0;
}

std::optional<ShortMessage> MidiInputParser::Push(uint8_t byte) {
  // Tested before any state is touched: 90 3C F8 40 yields F8 first, then the whole note-on 90 3C
  // 40.
  if (byte >= FirstRealTime) return ShortMessage{byte, 0, 0};

  if (inSysEx_) {
    if (byte < 0x80) return std::nullopt;
    // Any status ends the exclusive; one other than its end marker is then read as usual.
    inSysEx_ = false;
    if (byte == SysExEnd) return std::nullopt;
  }

  if (byte >= 0x80) {
    count_ = 0;
    data_ = {};
    if (byte < 0xF0) {
      // Kept after the message completes, so 90 3C 40 3E 40 gives two note-ons.
      status_ = byte;
      return std::nullopt;
    }
    // System common: cancels running status.
    status_ = 0;
    switch (byte) {
      case SysExStart:
        inSysEx_ = true;
        return std::nullopt;
      case TuneRequest:
        return ShortMessage{byte, 0, 0};
      case 0xF1:
      case 0xF2:
      case 0xF3:
        status_ = byte;
        return std::nullopt;
      default:  // a stray end of exclusive, the undefined 0xF4 and 0xF5
        return std::nullopt;
    }
  }

  if (status_ == 0) return std::nullopt;  // no status to lend this data byte
  // The statuses that reach this point take one or two data bytes, for example 1 for 0xC0 and 2
  // for 0x90, so count_ stays within data_.
  const std::size_t needed = WireLength(status_) - 1;
  data_[count_++] = byte;
  if (count_ < needed) return std::nullopt;

  const ShortMessage message{status_, data_[0], needed == 2 ? data_[1] : uint8_t{0}};
  count_ = 0;
  data_ = {};
  if (status_ >= 0xF0) status_ = 0;  // system common keeps no running status
  return message;
}

std::vector<ShortMessage> MidiInputParser::Feed(std::span<const uint8_t> bytes) {
  std::vector<ShortMessage> messages;
  for (uint8_t byte : bytes) {
    if (auto message = Push(byte)) messages.push_back(*message);
  }
  return messages;
}

// Also ends the skipping of a system exclusive that was cut off.
void MidiInputParser::Reset() { *this = MidiInputParser(); }

}  // namespace kiravo
