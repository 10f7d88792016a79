// Board files: the board value and the note-name preference in the versioned text form.
//
// kiravo-board 1
// key = C
// scale = major
// ... one line per field of the board value ...
// note-names = sharps
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/board_value.h"
#include "harmony/notation.h"

namespace kiravo {

inline constexpr std::string_view BoardFileFormat = "kiravo-board";
inline constexpr int BoardFileVersion = 1;
inline constexpr std::string_view BoardFileExtension = ".kiravo";

struct BoardFile {
  BoardValue board;
  NoteNaming noteNames = NoteNaming::Sharps;
  friend bool operator==(const BoardFile&, const BoardFile&) = default;
};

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
