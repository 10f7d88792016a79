// The five scale kinds, their steps and scale spelling.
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

// Format: one row per ScaleKind, eight 1-based semitones above the root (1 the root, 13 its
// octave), in rising order
inline constexpr std::array<std::array<int16_t, 8>, ScaleKindCount> ScaleSteps{{
    {1, 3, 5, 6, 8, 10, 12, 13},  // major
    {1, 3, 4, 6, 8, 9, 11, 13},   // natural minor
    {1, 3, 4, 6, 8, 9, 12, 13},   // harmonic minor
    {1, 3, 4, 6, 8, 10, 12, 13},  // melodic minor, ascending
    {1, 3, 4, 6, 8, 9, 11, 13},   // melodic minor, descending, given bottom to top
}};

static_assert(ScaleKindCount == static_cast<std::size_t>(ScaleKind::MelodicMinorDown) + 1,
              "one row per scale kind");

static_assert(
    [] {
      for (const auto& row : ScaleSteps) {
        if (row.front() != 1 || row.back() != 13) return false;
        for (std::size_t i = 1; i < row.size(); ++i) {
          if (row[i] <= row[i - 1]) return false;
        }
      }
      return true;
    }(),
    "steps rise from 1 to 13");

// Eight letters from the root to its octave; empty for a kind outside the five.
std::string SpellScale(ScaleKind kind, const KeyRecord& key);

}  // namespace kiravo
