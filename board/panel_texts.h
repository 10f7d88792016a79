// The board in words: the chord or scale each keyboard panel shows, spelled in the board's key,
// and the keys that the modulation buttons and back arrows lead to.
#pragma once

#include <optional>
#include <string>

#include "board/chord_board.h"
#include "harmony/notation.h"

namespace kiravo {

// "C dur: C, E, G" for a chord panel, "A moll (harmonisch): A, B, C, D, E, F, G#, A" for a scale
// panel, as the last refresh computed them, named in the naming system; empty before the first refresh and for any other id.
std::string PanelContentText(const ChordBoard& board, int panelId, NoteNaming naming);

// The key a modulation button, or any back arrow, leads to now, by its usual name ("F", "Es");
// empty when it leads nowhere (no caption, no key left to return to).
std::string ModulationTargetName(const ChordBoard& board, int buttonId, NoteNaming naming);
std::string ReturnTargetName(const ChordBoard& board, NoteNaming naming);

}  // namespace kiravo
