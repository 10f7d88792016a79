// The user texts of the program's constant tables, marked for the translation tools.
#pragma once

#include <span>

namespace kiravo {

// Every German text of a table that the interface shows (the form's template, the menu and the
// toolbar, the items of harmony/, midi/ and board/, the MIDI open errors), in the context "Kiravo"
// that RoomText translates them in.
std::span<const char* const> TableTexts();

}  // namespace kiravo
