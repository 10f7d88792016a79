// The ten keyboard panels of the board: what each shows and the controls that belong to it.
#pragma once

#include <array>
#include <cstddef>

#include "board/control_ids.h"
#include "board/form_template.h"

namespace kiravo {

// Chord panels show a chord and play it on a press; scale panels only show a scale.
enum class PanelKind { Chord, Scale };

enum class PanelContent {
  TonicMajorChord,   // tonic chord from the major list
  TonicMinorChord,   // tonic chord from the minor list
  MajorScale,        // major scale of the tonic
  MinorScale,        // minor scale of the tonic
  SubdominantLeft,   // subdominant chord, left
  SubdominantRight,  // subdominant chord, right
  DominantLeft,      // dominant chord, left
  DominantRight,     // dominant chord, right
  ParallelChord,     // tonic-parallel chord
  ParallelScale,     // scale of the tonic parallel
};

struct ChordPanel {
  int id;
  PanelKind kind;
  PanelContent content;
  int chordTypeSelector;
  int variantSelector;
  int qualityLabel;  // NoId for the tonic panels, whose "D" and "M" never change
  int modulationButton;
  int backArrow;
};

// Row format: panel, kind, content, chord-type selector, variant selector, quality label,
// modulation button, back arrow; NoId where the panel has none.
inline constexpr std::array<ChordPanel, 10> ChordPanels = {{
    {ids::TonicMajorPanel, PanelKind::Chord, PanelContent::TonicMajorChord, ids::TonicChordType,
     NoId, NoId, NoId, NoId},
    {ids::TonicMinorPanel, PanelKind::Chord, PanelContent::TonicMinorChord, ids::TonicChordType,
     NoId, NoId, NoId, NoId},
    {ids::MajorScalePanel, PanelKind::Scale, PanelContent::MajorScale, NoId, NoId, NoId, NoId,
     NoId},
    {ids::MinorScalePanel, PanelKind::Scale, PanelContent::MinorScale, NoId, NoId, NoId, NoId,
     NoId},
    {ids::SubdominantLeftPanel, PanelKind::Chord, PanelContent::SubdominantLeft,
     ids::SubdominantLeftChordType, ids::SubdominantLeftVariant, ids::SubdominantLeftLabel,
     ids::SubdominantLeftButton, ids::SubdominantLeftArrow},
    {ids::SubdominantRightPanel, PanelKind::Chord, PanelContent::SubdominantRight,
     ids::SubdominantRightChordType, ids::SubdominantRightVariant, ids::SubdominantRightLabel,
     ids::SubdominantRightButton, ids::SubdominantRightArrow},
    {ids::DominantLeftPanel, PanelKind::Chord, PanelContent::DominantLeft,
     ids::DominantLeftChordType, ids::DominantLeftVariant, ids::DominantLeftLabel,
     ids::DominantLeftButton, ids::DominantLeftArrow},
    {ids::DominantRightPanel, PanelKind::Chord, PanelContent::DominantRight,
     ids::DominantRightChordType, ids::DominantRightVariant, ids::DominantRightLabel,
     ids::DominantRightButton, ids::DominantRightArrow},
    {ids::ParallelPanel, PanelKind::Chord, PanelContent::ParallelChord, ids::ParallelChordType,
     NoId, ids::ParallelLabel, ids::ParallelButton, ids::ParallelArrow},
    {ids::ParallelScalePanel, PanelKind::Scale, PanelContent::ParallelScale, NoId, NoId, NoId, NoId,
     NoId},
}};

inline constexpr std::size_t ChordPanelCount = 7;

// The row of a panel id, or null.
constexpr const ChordPanel* FindChordPanel(int id) {
  for (const ChordPanel& panel : ChordPanels) {
    if (panel.id == id) return &panel;
  }
  return nullptr;
}

// The row whose modulation button is this id, or null.
constexpr const ChordPanel* FindPanelByButton(int buttonId) {
  if (buttonId == NoId) return nullptr;
  for (const ChordPanel& panel : ChordPanels) {
    if (panel.modulationButton == buttonId) return &panel;
  }
  return nullptr;
}

namespace detail {
constexpr std::size_t CountChordPanels() {
  std::size_t n = 0;
  for (const ChordPanel& panel : ChordPanels) n += panel.kind == PanelKind::Chord ? 1 : 0;
  return n;
}
constexpr bool EveryContentOnce() {
  for (std::size_t i = 0; i < ChordPanels.size(); ++i) {
    if (static_cast<std::size_t>(ChordPanels[i].content) != i) return false;
  }
  return true;
}
}  // namespace detail

static_assert(detail::CountChordPanels() == ChordPanelCount, "seven chord panels, three scales");

// The chord panels in the order of the table: the order digits 1..7 and the trigger notes name
// them, the MIDI file plays them and the board value keeps their voicings.
inline constexpr std::array<int, ChordPanelCount> ChordPanelIds = [] {
  std::array<int, ChordPanelCount> panels{};
  std::size_t i = 0;
  for (const ChordPanel& panel : ChordPanels) {
    if (panel.kind == PanelKind::Chord) panels[i++] = panel.id;
  }
  return panels;
}();
static_assert(detail::EveryContentOnce(), "rows follow the order of PanelContent");

}  // namespace kiravo
