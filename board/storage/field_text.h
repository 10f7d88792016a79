// The versioned text form of stored values: a header line "<format> <version>", then one
// "name = value" line per field.
//
// The reader takes what it can. Blank lines and lines starting with '#' are skipped; a damaged
// line, a second line for the same name, a value its field does not allow, a name no table knows
// and a newer format version are each noted in German and otherwise ignored, so that every field
// they concern keeps its default.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/storage/field_table.h"

namespace kiravo {

// The header line and the field lines of one value, appended to `text`.
void WriteHeader(std::string& text, std::string_view formatName, int version);
template <class Value>
void WriteFields(std::string& text, FieldTable<Value> table, const Value& value) {
  for (const Field<Value>& field : table) {
    text += field.name;
    text += " = ";
    text += WriteField(field, value);
    text += '\n';
  }
}

class FieldTextReader {
 public:
  // At most this many notes are listed; one more line counts the rest.
  static constexpr std::size_t MostNotes = 20;

  // Splits the text into its entries; the reader keeps views into it, so the text must outlive the
  // reader. A text whose first line does not start with formatName is no text of this format:
  // Recognised() is false and reading leaves every value as it is.
  FieldTextReader(std::string_view text, std::string_view formatName, int version);

  bool Recognised() const { return recognised_; }

  // Sets each field of the table that has a valid line; the first line of a name counts.
  template <class Value>
  void Read(FieldTable<Value> table, Value& value) {
    if (!recognised_) return;
    for (Entry& entry : entries_) {
      const Field<Value>* field = FindField(table, entry.name);
      if (field == nullptr || entry.claimed) continue;
      entry.claimed = true;
      if (entry.duplicate || ReadField(*field, value, entry.value)) continue;
      NoteInvalid(entry, DescribeAllowed(*field->format), WriteField(*field, Value{}));
    }
  }

  // Everything ignored, in line order, once every table has read; includes the names no table
  // knew. Empty when the text was read completely.
  std::vector<std::string> Ignored() const;

 private:
  struct Entry {
    int line;
    std::string_view name;
    std::string_view value;
    std::string_view source;  // the line as written, for notes
    bool duplicate = false;
    bool claimed = false;
  };
  struct Note {
    int line;
    std::string text;
  };

  void NoteInvalid(const Entry& entry, const std::string& allowed, const std::string& fallback);

  bool recognised_ = false;
  std::vector<Entry> entries_;
  std::vector<Note> notes_;
};

// A German message for the notes of a reader: a first sentence and one line per note.
std::string IgnoredMessage(const std::vector<std::string>& ignored);

}  // namespace kiravo
