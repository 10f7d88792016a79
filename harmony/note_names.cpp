// Conversion between note letters and their display text; every byte of the input counts.
#include "harmony/note_names.h"

#include "text/ascii_case.h"

namespace kiravo {
namespace {

constexpr std::string_view kSeparator = ", ";

}  // namespace

std::string LettersToDisplay(std::string_view letters) {
  std::string display;
  display.reserve(letters.size() * 4);
  for (char c : letters) {
    if (!display.empty()) display += kSeparator;
    if (IsAsciiUpper(c)) {
      display += c;
      display += '#';
    } else {
      display += AsciiUpper(c);
    }
  }
  return display;
}

std::string DisplayToLetters(std::string_view display) {
  std::string letters;
  for (std::size_t i = 0; i < display.size(); ++i) {
    const char c = display[i];
    if (i + 1 < display.size() && display[i + 1] == '#') {
      // A sharp sign makes the character before it the sharp, whatever that character is.
      letters += AsciiUpper(c);
      ++i;
    } else if (IsAsciiUpper(c) || IsAsciiLower(c)) {
      letters += AsciiLower(c);
    }
  }
  return letters;
}

}  // namespace kiravo
