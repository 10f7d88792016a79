// What a screen reader says of the board: the panels' names and what they show, and where the
// modulation buttons and back arrows lead.
#pragma once

#include "harmony/notation.h"

namespace kiravo {

class ChordBoard;
class FormWidgets;

// The chord panels read as buttons, the scale panels as pictures; once for the process.
void InstallPanelAccessibility();

// Every panel's name: its function, "Tonika, Dur"; every selector's: its label, "Kanal"; set
// once, as they never change.
void NamePanels(FormWidgets& controls);

// After every refresh: each panel's description is its chord or scale ("C dur: C, E, G"), each
// modulation button is named by the key it leads to, each back arrow by the key it returns to.
void DescribeBoard(FormWidgets& controls, const ChordBoard& board, NoteNaming naming);

}  // namespace kiravo
