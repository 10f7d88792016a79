// The whole board as one value: key, scale kind, variants, chord types, voicings, channel, octave.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "board/chord_panels.h"
#include "board/control_ids.h"
#include "board/storage/field_table.h"
#include "harmony/function_variants.h"
#include "harmony/scales.h"
#include "harmony/voicing.h"

namespace kiravo {

// The variant selectors in the order of BoardValue::variants: the panel table's order.
inline constexpr std::array<int, 4> BoardVariantSelectors = [] {
  std::array<int, 4> selectors{};
  std::size_t i = 0;
  for (const ChordPanel& panel : ChordPanels) {
    if (panel.variantSelector != NoId) selectors[i++] = panel.variantSelector;
  }
  return selectors;
}();
// The chord-type selectors in the order of BoardValue::chordTypes, each once in the panel table's
// order; the tonic's serves both tonic panels.
inline constexpr std::array<int, 6> BoardChordTypeSelectors = [] {
  std::array<int, 6> selectors{};
  std::size_t n = 0;
  for (const ChordPanel& panel : ChordPanels) {
    bool seen = panel.chordTypeSelector == NoId;
    for (std::size_t i = 0; i < n; ++i) seen = seen || selectors[i] == panel.chordTypeSelector;
    if (!seen) selectors[n++] = panel.chordTypeSelector;
  }
  return selectors;
}();
// Board files and settings name these fields in this order.
static_assert(BoardVariantSelectors == std::array<int, 4>{ids::SubdominantLeftVariant,
                                                          ids::SubdominantRightVariant,
                                                          ids::DominantLeftVariant,
                                                          ids::DominantRightVariant});
static_assert(BoardChordTypeSelectors ==
              std::array<int, 6>{ids::TonicChordType, ids::SubdominantLeftChordType,
                                 ids::SubdominantRightChordType, ids::DominantLeftChordType,
                                 ids::DominantRightChordType, ids::ParallelChordType});

// Where a panel's selectors keep their positions in the board value; none where it has none.
constexpr std::optional<std::size_t> VariantSlot(const ChordPanel& panel) {
  for (std::size_t i = 0; i < BoardVariantSelectors.size(); ++i) {
    if (panel.variantSelector != NoId && BoardVariantSelectors[i] == panel.variantSelector) return i;
  }
  return std::nullopt;
}
constexpr std::optional<std::size_t> ChordTypeSlot(const ChordPanel& panel) {
  for (std::size_t i = 0; i < BoardChordTypeSelectors.size(); ++i) {
    if (panel.chordTypeSelector != NoId && BoardChordTypeSelectors[i] == panel.chordTypeSelector) {
      return i;
    }
  }
  return std::nullopt;
}

// The chord panels in the order of BoardValue::voicings.
inline constexpr const std::array<int, ChordPanelCount>& BoardVoicingPanels = ChordPanelIds;

// Positions as the selectors count them. The default is the board Kiravo starts with.
struct BoardValue {
  int keyPosition = 0;  // key list, 0..11 for "C" to "B"
  ScaleKind scaleKind = ScaleKind::Major;
  std::array<FunctionVariant, 4> variants = {FunctionVariant::Plain, FunctionVariant::Double,
                                             FunctionVariant::Plain, FunctionVariant::Double};
  std::array<int, 6> chordTypes{};  // 0..MaxChordTypeCount-1, a position of the panel's list
  std::array<Voicing, ChordPanelCount> voicings{};
  int channel = 0;  // 0..14, shown "1" to "15"
  int octave = 5;   // 0..8, shown "  0" to "+8"
  friend bool operator==(const BoardValue&, const BoardValue&) = default;
};

// One row per field, in the order the text form writes them.
extern const std::array<Field<BoardValue>, 21> BoardFields;

// The board a new document starts from: key, scale kind, variants and voicings at their start-up
// positions; chord types, channel and octave as they were.
BoardValue ResetBoard(const BoardValue& board);

}  // namespace kiravo
