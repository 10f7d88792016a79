// Writes the computed board onto a view through the BoardForm interface: the selections of the
// value, then the lists, labels, captions and pictures of the computation.
#pragma once

#include "board/board_display.h"
#include "board/board_form.h"
#include "board/board_value.h"

namespace kiravo {

// Selects the value's key, scale kind, variants, chord types, channel and octave on the view. A
// chord-type list the view has not been filled with yet keeps no selection.
void WriteSelections(BoardForm& view, const BoardValue& value);

// The key list renamed (once it holds its twelve keys), the quality labels, the chord-type lists
// refilled at the value's positions, the modulation captions and the pictures: every one, or with
// the board the view shows already, only those that differ from it.
void WriteBoard(BoardForm& view, const BoardDisplay& shown, const BoardValue& value,
                const BoardDisplay* drawn = nullptr);

}  // namespace kiravo
