// A parser that turns a MIDI byte stream, arriving in chunks of any size, into complete messages.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "midi/short_message.h"

namespace kiravo {

// What a parsed message is. A note-on with velocity 0 is a NoteOff: ask KindOf, not the status.
enum class MessageKind {
  NoteOff,
  NoteOn,
  PolyPressure,
  ControlChange,
  ProgramChange,
  ChannelPressure,
  PitchBend,
  SystemCommon,    // 0xF1 time code, 0xF2 song position, 0xF3 song select, 0xF6 tune request
  SystemRealTime,  // 0xF8..0xFF, one byte each
};

MessageKind KindOf(ShortMessage message);
// True for the seven channel kinds; their channel is the low four bits of the status.
bool IsChannelMessage(ShortMessage message);

// Feed it every byte of one input in arrival order. It keeps running status and the partial
// message between calls, so a message split across chunks comes out whole. Data bytes a message
// does not use are 0; WireLength(status) says how many bytes it has.
//
// As MIDI defines: real-time bytes come out at once, even inside another message or a system
// exclusive, and change nothing else; system exclusive is skipped up to 0xF7 or the next status;
// system common messages and 0xF7 cancel running status; a data byte without a status, a message
// cut short by a new status and the undefined 0xF4 and 0xF5 are dropped.
class MidiInputParser {
 public:
  // The message this byte completes, if any. Never more than one: the parser allocates nothing.
  std::optional<ShortMessage> Push(uint8_t byte);
  // Every message completed by these bytes, in stream order.
  std::vector<ShortMessage> Feed(std::span<const uint8_t> bytes);
  // Forgets running status and any partial message, as after a reconnection.
  void Reset();

 private:
  uint8_t status_ = 0;  // of the message being read, the running status after it; 0 when none
  std::array<uint8_t, 2> data_{};
  uint8_t count_ = 0;  // data bytes of the current message read so far
  bool inSysEx_ = false;
};

}  // namespace kiravo
