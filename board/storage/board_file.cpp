// Writing and reading board files through the board's and the preferences' field tables.
#include "board/storage/board_file.h"

#include "board/storage/preferences.h"
#include "board/storage/field_text.h"

namespace kiravo {

namespace {

// An empty line passes too, since it parses to no steps without a bad token.
bool ProgressionAccepted(std::string_view text) { return ParseProgression(text).Ok(); }

std::string StepsText(const Progression& progression) {
  return ProgressionText(progression.steps);
}
// ReadField calls this only after ProgressionAccepted has passed the same text, so the second
// parse does not fail on that path.
void SetSteps(Progression& progression, std::string text) {
  progression.steps = ParseProgression(text).steps;
}
int LoopOf(const Progression& progression) { return progression.loop ? 1 : 0; }
void SetLoop(Progression& progression, int loop) { progression.loop = loop != 0; }

constexpr std::array<std::string_view, 2> LoopNames = {"off", "on"};
// The limit is 512 bytes, 16 for each of 32 steps. A longest token such as "S(m-p)@4:16" takes 11
// bytes and a blank, so 32 of them fit.
constexpr FieldFormat StepsFormat{.kind = FieldKind::Words,
                                  .longestText = 32 * 16,
                                  .accepts = &ProgressionAccepted,
                                  .wordsAllowed = "bis zu 32 Schritte wie T:4 S(p):2 D:4"};
constexpr FieldFormat TempoFormat{
    .kind = FieldKind::Number, .lowest = MinProgressionTempo, .highest = MaxProgressionTempo};
constexpr FieldFormat LoopFormat{.kind = FieldKind::Choice, .names = LoopNames};

}  // namespace

// The steps row is of kind Words and uses the text accessors, so its two number accessors stay
// null.
const std::array<Field<Progression>, 3> ProgressionFields = {{
    {"progression", &StepsFormat, nullptr, nullptr, &StepsText, &SetSteps},
    NumberRow<&Progression::tempo>("tempo", TempoFormat),
    {"loop", &LoopFormat, &LoopOf, &SetLoop},
}};

std::string WriteBoardFile(const BoardFile& file) {
  std::string text;
  WriteHeader(text, BoardFileFormat, BoardFileVersion);
  WriteFields(text, FieldTable<BoardValue>(BoardFields), file.board);
  // NoteNamesField belongs to the preferences' table, so the naming travels through a temporary
  // Preferences of which only this field is written.
  Preferences naming;
  naming.noteNames = file.noteNames;
  WriteFields(text, NoteNamesField(), naming);
  // The whole struct is compared: a progression without steps but with a changed tempo or loop
  // still writes its fields.
  if (file.progression != Progression{}) {
    WriteFields(text, FieldTable<Progression>(ProgressionFields), file.progression);
  }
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
  reader.Read(FieldTable<Progression>(ProgressionFields), read.file.progression);
  // Taken after the last table has been read.
  read.ignored = reader.Ignored();
  return read;
}

}  // namespace kiravo
