// The notes held at the MIDI input that are no trigger notes: the ones passed on, as the sustain
// pedal holds them.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "midi/short_message.h"

namespace kiravo {

class HeardNotes {
 public:
  // One whole message of the input, classified as the live player classifies it. True when the
  // sounding notes changed.
  bool Input(ShortMessage message, int lowestTrigger, int16_t boardChannel);
  // The note numbers that sound, each once, rising.
  std::vector<int16_t> Sounding() const;
  // The same as a set of note numbers; allocates nothing.
  std::bitset<128> SoundingSet() const;
  bool PedalDown() const { return pedal_; }
  void Clear();

 private:

  std::array<std::bitset<128>, 16> down_;       // per input channel
  std::array<std::bitset<128>, 16> sustained_;  // released while the pedal held them
  bool pedal_ = false;
};

}  // namespace kiravo
