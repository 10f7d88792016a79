// Writing and checking the values of numbers, choices and texts.
#include "board/storage/field_table.h"

#include <charconv>

#include "text/blanks.h"

namespace kiravo {
namespace {

// Well-formed UTF-8 without control characters: shortest forms only, no surrogates, at most
// U+10FFFF.
bool IsOneLineOfUtf8(std::string_view text) {
  // The loop header has no increment; each accepted character advances the index by its own
  // length.
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // This refuses tabs and line breaks too, which keeps a value on one line.
    if (lead < 0x20 || lead == 0x7F) return false;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned int code = 0;
    // C0 and C1 could only begin overlong forms, so two-byte leads start at C2 and need no
    // shortest-form check later.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07u;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes would be read.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      // Each following byte adds six bits: C3 A4 starts as 3 and becomes 0xE4.
      code = code << 6 | (next & 0x3Fu);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    // C1 controls are control characters too.
    if (code >= 0x80 && code < 0xA0) return false;
    i += length;
  }
  return true;
}

// The contents of a quoted text, or none when the quotes or escapes are broken.
std::optional<std::string> Unquoted(std::string_view text) {
  // Starts at 1 because ParseText has already seen the opening quote.
  std::string value;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    // An unescaped quote has to be the last character; anything after it makes the text invalid.
    if (c == '"') return i + 1 == text.size() ? std::optional<std::string>(value) : std::nullopt;
    if (c == '\\') {
      if (i + 1 == text.size() || (text[i + 1] != '"' && text[i + 1] != '\\')) return std::nullopt;
      value += text[++i];
    } else {
      value += c;
    }
  }
  // The text ended without a closing quote.
  return std::nullopt;
}

}  // namespace

// The range applies to the stored value, before the offset: with 0..14 and offset 1, a stored 14
// is written "15". FieldsValid takes an empty result as out of range.
std::string FormatNumber(const FieldFormat& format, int value) {
  switch (format.kind) {
    case FieldKind::Number:
      if (value < format.lowest || value > format.highest) return {};
      return std::to_string(value + format.shownOffset);
    case FieldKind::Choice:
      if (value < 0 || static_cast<std::size_t>(value) >= format.names.size()) return {};
      return std::string(format.names[static_cast<std::size_t>(value)]);
    case FieldKind::Text:
    case FieldKind::Words:
      break;
  }
  return {};
}

std::optional<int> ParseNumber(const FieldFormat& format, std::string_view text) {
  text = TrimBlanks(text);
  if (format.kind == FieldKind::Choice) {
    for (std::size_t i = 0; i < format.names.size(); ++i) {
      if (format.names[i] == text) return static_cast<int>(i);
    }
    return std::nullopt;
  }
  if (format.kind != FieldKind::Number) return std::nullopt;
  // from_chars accepts no leading '+', so one is removed here. "+-5" keeps its plus and therefore
  // fails, as does a lone "+".
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  long long shown = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shown);
  // The number has to use up the whole text, so "12x" is invalid and not 12.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const long long stored = shown - format.shownOffset;
  if (stored < format.lowest || stored > format.highest) return std::nullopt;
  // The cast loses nothing, because the range just checked has int bounds.
  return static_cast<int>(stored);
}

std::string FormatText(std::string_view value) {
  std::string text = "\"";
  for (char c : value) {
    // Quotes and backslashes get a backslash in front, the only two escapes Unquoted accepts.
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  return text + '"';
}

std::optional<std::string> ParseText(const FieldFormat& format, std::string_view text) {
  if (format.kind == FieldKind::Words) {
    text = TrimBlanks(text);
    // Length and encoding are checked first, so the format's own check sees only bounded,
    // well-formed lines.
    if (text.size() > format.longestText || !IsOneLineOfUtf8(text)) return std::nullopt;
    if (format.accepts != nullptr && !format.accepts(text)) return std::nullopt;
    return std::string(text);
  }
  if (format.kind != FieldKind::Text) return std::nullopt;
  text = TrimBlanks(text);
  // A text that opens with a quote must be correctly quoted to its end; there is no fallback to
  // the bare form. In a bare text backslashes stand for themselves.
  std::optional<std::string> value =
      !text.empty() && text.front() == '"' ? Unquoted(text) : std::string(text);
  // The limit counts the bytes of the unescaped value, so quotes and escapes don't use it up.
  if (!value || value->size() > format.longestText || !IsOneLineOfUtf8(*value)) {
    return std::nullopt;
  }
  return value;
}

std::string DescribeAllowed(const FieldFormat& format) {
  switch (format.kind) {
    case FieldKind::Number:
      // The offset is added so that the message names the numbers as they are written in the file:
      // a stored 0..14 with offset 1 reads "1 bis 15".
      return std::to_string(format.lowest + format.shownOffset) + " bis " +
             std::to_string(format.highest + format.shownOffset);
    case FieldKind::Choice: {
      std::string names;
      for (std::string_view name : format.names) {
        if (!names.empty()) names += ", ";
        names += name;
      }
      return names;
    }
    case FieldKind::Text:
      return "eine Zeile Text in Anführungszeichen, höchstens " +
             std::to_string(format.longestText) + " Bytes";
    case FieldKind::Words:
      return std::string(format.wordsAllowed);
  }
  return {};
}

}  // namespace kiravo
