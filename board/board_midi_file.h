// The MIDI file of a board: its chords one bar each, a marker before each naming the panel's
// function and chord as the board shows them, in the board's key signature.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/board_display.h"
#include "board/board_value.h"
#include "board/chord_panels.h"
#include "board/control_ids.h"
#include "harmony/notation.h"
#include "midi/standard_midi_file.h"

namespace kiravo {

// The chord panels in the order the file plays them: tonic major and minor, the subdominants,
// the dominants, the tonic parallel.
inline constexpr const std::array<int, ChordPanelCount>& ChordFilePanels = ChordPanelIds;

// One chord of the file: "T: C dur" with the notes a press on the panel plays and the board's
// channel. None for a panel that shows no chord.
std::optional<MarkedChord> PanelFileChord(const BoardDisplay& shown, int channel, int panelId);

// The file of every chord the board plays, in the order of ChordFilePanels, each in its voicing
// (Nah an der vorigen led through the file) and started as the strum starts a press.
std::vector<uint8_t> BoardChordFile(const BoardDisplay& shown, int channel,
                                    const ChordFileStrum& strum = {});
// The file of one chord panel's chord, the notes a press plays now; empty for a panel that shows
// no chord.
std::vector<uint8_t> PanelChordFile(const BoardDisplay& shown, int channel, int panelId,
                                    const ChordFileStrum& strum = {});

// The file of a board value (the board Kiravo starts with, a board file's), computed without a
// window, its markers in the naming system and the language's words.
std::vector<uint8_t> BoardValueChordFile(const BoardValue& value, NoteNaming naming,
                                         const BoardWords& words = {},
                                         const ChordFileStrum& strum = {});

}  // namespace kiravo
