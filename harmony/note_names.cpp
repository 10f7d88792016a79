// Conversion between note letters and their display text; every byte of the input counts.
#include "harmony/note_names.h"

namespace kiravo {
namespace {

// ASCII only: bytes outside a-z and A-Z are never letters, whatever the locale says.
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr std::string_view kSeparator = ", ";

}  // namespace

std::string LettersToDisplay(std::string_view letters) {
  std::string display;
  display.reserve(letters.size() * 4);
  for (char c : letters) {
    if (!display.empty()) display += kSeparator;
    if (IsUpper(c)) {
      display += c;
      display += '#';
    } else {
      display += ToUpper(c);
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
      letters += ToUpper(c);
      ++i;
    } else if (IsUpper(c) || IsLower(c)) {
      letters += ToLower(c);
    }
  }
  return letters;
}

}  // namespace kiravo
