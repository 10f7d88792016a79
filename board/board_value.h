// The whole board as one value: key, scale kind, variants, chord types, voicings, channel, octave.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "board/chord_panels.h"
#include "board/control_ids.h"
#include "board/field_table.h"
#include "harmony/function_variants.h"
#include "harmony/scales.h"
#include "harmony/voicing.h"

namespace kiravo {

// The variant selectors in the order of BoardValue::variants.
inline constexpr std::array<int, 4> BoardVariantSelectors = {
    ids::SubdominantLeftVariant, ids::SubdominantRightVariant, ids::DominantLeftVariant,
    ids::DominantRightVariant};
// The chord-type selectors in the order of BoardValue::chordTypes; the tonic's serves both tonic
// panels.
inline constexpr std::array<int, 6> BoardChordTypeSelectors = {
    ids::TonicChordType,        ids::SubdominantLeftChordType, ids::SubdominantRightChordType,
    ids::DominantLeftChordType, ids::DominantRightChordType,   ids::ParallelChordType};
// The chord panels in the order of BoardValue::voicings: the order of the panel table.
inline constexpr std::array<int, ChordPanelCount> BoardVoicingPanels = [] {
  std::array<int, ChordPanelCount> panels{};
  std::size_t i = 0;
  for (const ChordPanel& panel : ChordPanels) {
    if (panel.kind == PanelKind::Chord) panels[i++] = panel.id;
  }
  return panels;
}();

// Positions as the selectors count them. The default is the board Kiravo starts with.
struct BoardValue {
  int keyPosition = 0;  // key list, 0..11 for "C" to "B"
  ScaleKind scaleKind = ScaleKind::Major;
  std::array<FunctionVariant, 4> variants = {FunctionVariant::Plain, FunctionVariant::Double,
                                             FunctionVariant::Plain, FunctionVariant::Double};
  std::array<int, 6> chordTypes{};  // 0..11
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
