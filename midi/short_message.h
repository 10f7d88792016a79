// The MIDI messages Kiravo sends, byte for byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kiravo {

// One status byte and two data bytes.
struct ShortMessage {
  uint8_t status = 0;
  uint8_t data1 = 0;
  uint8_t data2 = 0;

  // The three bytes in wire order.
  std::array<uint8_t, 3> Bytes() const { return {status, data1, data2}; }
  // From a packed value, status | data1 << 8 | data2 << 16; the top byte is ignored.
  static ShortMessage FromPacked(uint32_t value);
  friend bool operator==(const ShortMessage&, const ShortMessage&) = default;
};

inline constexpr uint8_t FullVelocity = 0x7F;
// Kiravo plays on channels 0..14; channel 16 (number 15) is never used.
inline constexpr int16_t UsedChannels = 15;

// The channel mode controllers Kiravo sends.
inline constexpr uint8_t AllSoundOffController = 120;
inline constexpr uint8_t AllNotesOffController = 123;
// The sustain pedal: down at 64 or more.
inline constexpr uint8_t SustainController = 64;
constexpr bool IsPedalDown(uint8_t value) { return value >= 64; }

// The low four bits of a channel: a channel outside 0..15 must not spill into the status's kind.
constexpr uint8_t ChannelBits(int channel) { return static_cast<uint8_t>(channel & 0x0F); }
// Data bytes keep the high bit clear, or a receiver would read them as a new status.
constexpr uint8_t DataBits(int value) { return static_cast<uint8_t>(value & 0x7F); }

// How many bytes a message with this status byte has on a byte stream; 0 for a data byte (no
// status of its own) and for system exclusive, which a short message cannot carry.
std::size_t WireLength(uint8_t status);

// Channel numbers are 0..14; both note messages carry velocity 127 unless told otherwise. Only the
// low four bits of a channel and the low seven bits of a note, controller or value are used.
ShortMessage NoteOnMessage(int16_t channel, int16_t note, uint8_t velocity = FullVelocity);
ShortMessage NoteOffMessage(int16_t channel, int16_t note, uint8_t velocity = FullVelocity);
ShortMessage ControlChangeMessage(int16_t channel, int controller, int value);
ShortMessage AllSoundOffMessage(int16_t channel);
ShortMessage AllNotesOffMessage(int16_t channel);

struct ChannelControl {
  uint8_t channel;
  uint8_t controller;
};

// Format: {channel, controller}, each sent with value 0: All Sound Off then All Notes Off on
// every channel Kiravo uses, channel 0 first. The order of the all-off sweep and of a system
// port's reset.
inline constexpr std::array<ChannelControl, 2 * UsedChannels> AllOffSequence = [] {
  std::array<ChannelControl, 2 * UsedChannels> sequence{};
  for (std::size_t channel = 0; channel < UsedChannels; ++channel) {
    sequence[2 * channel] = {static_cast<uint8_t>(channel), AllSoundOffController};
    sequence[2 * channel + 1] = {static_cast<uint8_t>(channel), AllNotesOffController};
  }
  return sequence;
}();

}  // namespace kiravo
