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

// How many bytes a message with this status byte has on a byte stream; 0 for a data byte (no
// status of its own) and for system exclusive, which a short message cannot carry.
std::size_t WireLength(uint8_t status);

// Channel numbers are 0..14; both note messages carry velocity 127 unless told otherwise. Only the
// low four bits of a channel and the low seven bits of a note or velocity are used.
ShortMessage NoteOnMessage(int16_t channel, int16_t note, uint8_t velocity = FullVelocity);
ShortMessage NoteOffMessage(int16_t channel, int16_t note);
ShortMessage AllSoundOffMessage(int16_t channel);
ShortMessage AllNotesOffMessage(int16_t channel);

}  // namespace kiravo
