// The five scale kinds and scale spelling.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "harmony/key_record.h"

namespace kiravo {

// The item index of the scale-kind selector; also the chord-list selector (0 major, 1..4 minor).
enum class ScaleKind : int16_t {
  Major = 0,
  NaturalMinor = 1,
  HarmonicMinor = 2,
  MelodicMinorUp = 3,
  MelodicMinorDown = 4,
};

// Eight 1-based steps per scale kind, from the root to its octave.
extern const std::array<std::array<int16_t, 8>, 5> ScaleSteps;

// Eight letters from the root to its octave; empty for a kind outside 0..4.
std::string SpellScale(int16_t scaleKind, const KeyRecord& key);

}  // namespace kiravo
