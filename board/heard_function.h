// What a chord heard at the input is on the board: the panel whose chord it is (or that chord with
// notes added by its type) with the panel's function, else its degree in the board's key.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "board/board_display.h"
#include "board/board_value.h"
#include "board/control_ids.h"
#include "harmony/chord_naming.h"
#include "harmony/notation.h"

namespace kiravo {

// The board's key as the naming spells in it; out-of-range positions count as the start-up ones.
KeyContext BoardKey(const BoardValue& value);

// The chords of the computed board's chord panels, for the ranking of readings.
std::vector<KnownChord> BoardChords(const BoardDisplay& shown);

struct HeardOnBoard {
  HeardChord heard;
  std::string name;      // "G 7", "C dur/E", or the notes where no type fits: "C, D, F#"
  std::string function;  // "D", "D7", "T(p)", "bVII"; empty where no type fits
  int panelId = NoId;    // the panel whose chord it is; NoId for none
  std::vector<std::string> otherReadings;  // the readings after the first, named as `name`
  // "G 7 (D7)", "E dur (III)", "C, D, F#"; empty below two pitch classes.
  std::string Text() const;
};

// Names the notes on the board as it is shown: its key, naming system and words.
HeardOnBoard HearOnBoard(std::span<const int16_t> notes, const BoardDisplay& shown,
                         const BoardValue& value, NoteNaming naming,
                         const ChordWords& words = GermanChordWords);

// What a host without a window shows of the heard chord: the root (-1 none, 0..11), the type's
// position (-1 none; the major list first, then the minor list) and the panel's digit (0 none,
// 1..7).
struct HeardOutputs {
  int root = -1;
  int type = -1;
  int panel = 0;
  friend bool operator==(const HeardOutputs&, const HeardOutputs&) = default;
};
HeardOutputs OutputsOf(const HeardOnBoard& heard);

}  // namespace kiravo
