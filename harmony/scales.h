// The five scale kinds and scale spelling.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "harmony/chord_catalogue.h"
#include "harmony/key_record.h"

namespace kiravo {

// The item index of the scale-kind selector.
enum class ScaleKind : int16_t {
  Major = 0,
  NaturalMinor = 1,
  HarmonicMinor = 2,
  MelodicMinorUp = 3,
  MelodicMinorDown = 4,
};

inline constexpr std::size_t ScaleKindCount = 5;

// The kind at a position of the scale-kind selector; none outside 0..4.
std::optional<ScaleKind> ScaleKindAt(int position);

// The chord list of a mode: the major list in major, the minor list in every minor mode.
constexpr ChordList ChordListOf(ScaleKind kind) {
  return kind == ScaleKind::Major ? ChordList::Major : ChordList::Minor;
}

// Eight 1-based steps per scale kind, from the root to its octave.
extern const std::array<std::array<int16_t, 8>, ScaleKindCount> ScaleSteps;

// Eight letters from the root to its octave.
std::string SpellScale(ScaleKind kind, const KeyRecord& key);
// The same by selector position; empty for a kind outside 0..4.
std::string SpellScale(int16_t scaleKind, const KeyRecord& key);

}  // namespace kiravo
