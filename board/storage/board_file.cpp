// Writing and reading board files through the board's and the preferences' field tables.
#include "board/storage/board_file.h"

#include "board/storage/preferences.h"
#include "board/storage/field_text.h"

namespace kiravo {

std::string WriteBoardFile(const BoardFile& file) {
  std::string text;
  WriteHeader(text, BoardFileFormat, BoardFileVersion);
  WriteFields(text, FieldTable<BoardValue>(BoardFields), file.board);
  Preferences naming;
  naming.noteNames = file.noteNames;
  WriteFields(text, NoteNamesField(), naming);
  return text;
}

BoardFileRead ReadBoardFile(std::string_view text) {
  BoardFileRead read;
  FieldTextReader reader(text, BoardFileFormat, BoardFileVersion);
  read.recognised = reader.Recognised();
  reader.Read(FieldTable<BoardValue>(BoardFields), read.file.board);
  Preferences naming;
  reader.Read(NoteNamesField(), naming);
  read.file.noteNames = naming.noteNames;
  read.ignored = reader.Ignored();
  return read;
}

}  // namespace kiravo
