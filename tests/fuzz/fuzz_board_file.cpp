// Feeds arbitrary bytes to the board-file and preferences readers and checks what must hold for
// any file: valid values, a clean second reading of what was written, and a bounded list of notes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/storage/board_file.h"
#include "board/storage/preferences.h"
#include "board/storage/field_text.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kiravo;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const BoardFileRead board = ReadBoardFile(text);
  Require(board.ignored.size() <= FieldTextReader::MostNotes + 1);
  Require(FieldsValid(FieldTable<BoardValue>(BoardFields), board.file.board));
  Require(static_cast<std::size_t>(board.file.noteNames) < NoteNamingItems.size());
  if (!board.recognised) Require(board.file == BoardFile{} && board.ignored.empty());
  // What was read writes a file that reads back the same, completely.
  const BoardFileRead again = ReadBoardFile(WriteBoardFile(board.file));
  Require(again.recognised && again.file == board.file && again.ignored.empty());

  const PreferencesRead preferences = ReadPreferences(text);
  Require(preferences.ignored.size() <= FieldTextReader::MostNotes + 1);
  Require(FieldsValid(FieldTable<Preferences>(PreferenceFields), preferences.preferences));
  const PreferencesRead preferencesAgain =
      ReadPreferences(WritePreferences(preferences.preferences));
  Require(preferencesAgain.preferences == preferences.preferences &&
          preferencesAgain.ignored.empty());
  return 0;
}
