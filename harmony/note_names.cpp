// The display text of note letters; every byte of the input counts.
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

}  // namespace kiravo
