// Board files: the board value and the note-name preference in the versioned text form.
//
// kiravo-board 1
// key = C
// scale = major
// ... one line per field of the board value ...
// note-names = sharps
// progression = T:4 S:4 D:4 T:4   (these three only when the board has a progression)
// tempo = 120
// loop = on
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/board_value.h"
#include "board/progression.h"
#include "board/storage/field_table.h"
#include "harmony/notation.h"

namespace kiravo {

inline constexpr std::string_view BoardFileFormat = "kiravo-board";
inline constexpr int BoardFileVersion = 1;
inline constexpr std::string_view BoardFileExtension = ".kiravo";

struct BoardFile {
  BoardValue board;
  NoteNaming noteNames = NoteNaming::Sharps;
  Progression progression;
  friend bool operator==(const BoardFile&, const BoardFile&) = default;
};

// The progression's fields: steps as tokens, tempo, loop. A progression at its defaults writes
// none of them, so such a file reads as before in a version without progressions.
extern const std::array<Field<Progression>, 3> ProgressionFields;

std::string WriteBoardFile(const BoardFile& file);

struct BoardFileRead {
  // False for a text that is no board file (its first line names another format); the value is
  // then the default and nothing is noted.
  bool recognised = false;
  BoardFile file;
  std::vector<std::string> ignored;  // German notes on what was not read; empty when all was
};
BoardFileRead ReadBoardFile(std::string_view text);

}  // namespace kiravo
