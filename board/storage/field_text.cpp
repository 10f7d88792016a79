// Splitting the text form into entries, and the German notes on what was ignored.
#include "board/storage/field_text.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "text/blanks.h"

namespace kiravo {
namespace {

// The UTF-8 byte order mark as its three bytes. The reader strips it first, since it would
// otherwise stick to the format name and the header would not be recognised.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// Quoted lines in notes are cut to this many bytes.
constexpr std::size_t LongestQuote = 60;

// A line for a message: control characters and bytes outside ASCII become '?', long lines are
// cut with an ellipsis.
std::string Quoted(std::string_view source) {
  std::string text;
  for (char c : source.substr(0, LongestQuote)) {
    const auto byte = static_cast<unsigned char>(c);
    text += byte < 0x20 || byte >= 0x7F ? '?' : c;
  }
  if (source.size() > LongestQuote) text += "…";
  return "„" + text + "“";
}

std::string LinePrefix(int line) { return "Zeile " + std::to_string(line) + ": "; }

// A version number of one or more digits, at least 1.
std::optional<int> Version(std::string_view text) {
  int version = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
  // from_chars stops at the first character it cannot use, so the text counts only when end
  // reaches its end: "2x" parses as 2 and is refused. "-1" parses but fails the lower bound, a
  // number too large for int comes back as an error, and "01" is read as 1. The empty test stands
  // before front(), which needs a character.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || version < 1 ||
      text.front() == '+') {
    return std::nullopt;
  }
  return version;
}

}  // namespace

void WriteHeader(std::string& text, std::string_view formatName, int version) {
  text += formatName;
  text += ' ';
  text += std::to_string(version);
  text += '\n';
}

FieldTextReader::FieldTextReader(std::string_view text, std::string_view formatName, int version) {
  if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
  std::unordered_map<std::string_view, int> firstLines;  // name -> the line it first stands on
  int line = 0;
  // Empty text still makes one pass, so it is compared with formatName like any other header line.
  // A newline at the very end adds no further line.
  while (!text.empty() || line == 0) {
    ++line;
    const std::size_t end = text.find('\n');
    std::string_view source = text.substr(0, end);
    // The last line may lack a newline. npos + 1 would wrap to 0 and yield the same line again
    // without end, so the rest is emptied explicitly.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (source.ends_with('\r')) source.remove_suffix(1);
    const std::string_view content = TrimBlanks(source);

    if (line == 1) {
      const std::size_t gap = content.find_first_of(Blanks);
      // The whole first word has to match; a longer word that merely begins with the name is
      // refused. Returning here leaves entries and notes empty, so Ignored() has nothing to report
      // either.
      if (content.substr(0, gap) != formatName) return;
      recognised_ = true;
      const std::string_view written =
          gap == std::string_view::npos ? std::string_view{} : TrimBlanks(content.substr(gap));
      const std::optional<int> fileVersion = Version(written);
      // Neither branch stops the reading. With version 1, a header ending in 3 gets the
      // newer-format note, one without a number gets the unreadable note, and an equal or lower
      // number passes silently.
      if (!fileVersion) {
        notes_.push_back({line, LinePrefix(line) + "Die Formatversion " + Quoted(written) +
                                    " ist unlesbar; die Datei wurde nach Format " +
                                    std::to_string(version) + " gelesen."});
      } else if (*fileVersion > version) {
        notes_.push_back(
            {line, "Die Datei hat das Format " + std::string(formatName) + " " +
                       std::to_string(*fileVersion) + ", diese Kiravo-Version kennt Format " +
                       std::to_string(version) + "; was sie nicht kennt, wurde übergangen."});
      }
      continue;
    }

    // The test sees the trimmed line, so an indented '#' also starts a comment. A '#' after a
    // value stays part of that value.
    if (content.empty() || content.front() == '#') continue;
    // The first '=' divides the line, so "midi-input = A=B" gives the value "A=B".
    const std::size_t equals = content.find('=');
    const std::string_view name = equals == std::string_view::npos
                                      ? std::string_view{}
                                      : TrimBlanks(content.substr(0, equals));
    // Catches both a line without '=' and one with nothing before it. An empty value passes, and
    // ReadField judges it later.
    if (name.empty()) {
      notes_.push_back({line, LinePrefix(line) + Quoted(content) +
                                  " hat nicht die Form Name = Wert und wurde übergangen."});
      continue;
    }
    Entry entry{line, name, TrimBlanks(content.substr(equals + 1)), content};
    const auto [first, isFirst] = firstLines.try_emplace(entry.name, line);
    if (!isFirst) {
      entry.duplicate = true;
      notes_.push_back({line, LinePrefix(line) + Quoted(entry.name) + " steht schon in Zeile " +
                                  std::to_string(first->second) +
                                  "; diese Zeile wurde übergangen."});
    }
    entries_.push_back(entry);
  }
}

void FieldTextReader::NoteInvalid(const Entry& entry, const std::string& allowed,
                                 const std::string& fallback) {
  // Read calls this after the constructor has added its own notes, so notes_ is not in line order
  // until Ignored sorts a copy.
  notes_.push_back({entry.line, LinePrefix(entry.line) + Quoted(entry.source) +
                                    " ist ungültig (erlaubt: " + allowed +
                                    "); es gilt der Standardwert " + fallback + "."});
}

std::vector<std::string> FieldTextReader::Ignored() const {
  // Working on a copy keeps the reader unchanged, so a repeated call does not pile up the notes on
  // unknown names.
  std::vector<Note> notes = notes_;
  for (const Entry& entry : entries_) {
    // A claimed entry was either read or already noted by NoteInvalid, and a duplicate was noted
    // by the constructor. What remains are names that no Read call found in its table.
    if (entry.claimed || entry.duplicate) continue;
    notes.push_back({entry.line, LinePrefix(entry.line) + "Den Eintrag " + Quoted(entry.name) +
                                     " kennt Kiravo nicht; er wurde übergangen."});
  }
  std::stable_sort(notes.begin(), notes.end(),
                   [](const Note& a, const Note& b) { return a.line < b.line; });
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < notes.size() && i < MostNotes; ++i) texts.push_back(notes[i].text);
  // With 23 notes the list holds the first 20 and a last line counting 3.
  if (notes.size() > MostNotes) {
    texts.push_back("… und " + std::to_string(notes.size() - MostNotes) +
                    " weitere Zeilen wurden übergangen.");
  }
  return texts;
}

// The first sentence is written even for an empty list, so a caller has to check for notes before
// showing the message.
std::string IgnoredMessage(const std::vector<std::string>& ignored) {
  std::string message = "Kiravo hat nicht alles in der Datei lesen können:";
  for (const std::string& note : ignored) message += "\n" + note;
  return message;
}

}  // namespace kiravo
