// The eight steps of each scale kind, from the root to its octave.
#include "harmony/scales.h"

namespace kiravo {

// Format: one row per ScaleKind, eight 1-based semitones above the root, in rising order
constexpr std::array<std::array<int16_t, 8>, ScaleKindCount> ScaleSteps{{
    {1, 3, 5, 6, 8, 10, 12, 13},  // major
    {1, 3, 4, 6, 8, 9, 11, 13},   // natural minor
    {1, 3, 4, 6, 8, 9, 12, 13},   // harmonic minor
    {1, 3, 4, 6, 8, 10, 12, 13},  // melodic minor, ascending
    {1, 3, 4, 6, 8, 9, 11, 13},   // melodic minor, descending, given bottom to top
}};

static_assert(ScaleKindCount == static_cast<std::size_t>(ScaleKind::MelodicMinorDown) + 1,
              "one row per scale kind");

constexpr bool EveryScaleRisesFromRootToOctave() {
  for (const auto& row : ScaleSteps) {
    if (row.front() != 1 || row.back() != 13) return false;
    for (std::size_t i = 1; i < row.size(); ++i) {
      if (row[i] <= row[i - 1]) return false;
    }
  }
  return true;
}
static_assert(EveryScaleRisesFromRootToOctave(), "steps rise from 1 to 13");

}  // namespace kiravo
