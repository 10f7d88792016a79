// A reproducible flood of MIDI input as a sequencer gone wild sends it: well-formed channel
// messages mixed with stray data bytes, running status, messages cut short, system exclusive,
// system common and real-time bytes, also inside other messages. One seed, one stream, on every
// platform.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace kiravo::test {

class MidiFlood {
 public:
  explicit MidiFlood(uint64_t seed);

  // The bytes of the next input event: one message, a piece of one, or a few run together.
  std::vector<uint8_t> Next();

 private:
  uint32_t Below(uint32_t bound);  // uniform in 0..bound-1, the same on every standard library
  uint8_t Data();
  uint8_t Channel();
  uint8_t RealTime();
  void ChannelMessage(std::vector<uint8_t>& bytes);
  void SystemExclusive(std::vector<uint8_t>& bytes);
  void SystemCommon(std::vector<uint8_t>& bytes);

  std::mt19937_64 random_;
  uint8_t runningStatus_ = 0x90;  // the last channel status sent whole
};

// The endings after a flood: a note-off for every note on every channel, the pedal up and all
// notes off on every channel.
std::vector<std::vector<uint8_t>> AllEndings();

}  // namespace kiravo::test
