// Feeds arbitrary bytes to both note-name conversions and checks what must hold for any input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "harmony/note_names.h"

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // Every byte becomes one or two characters, with ", " between neighbours.
  std::size_t expected = size == 0 ? 0 : 2 * (size - 1);
  for (char c : text) expected += (c >= 'A' && c <= 'Z') ? 2 : 1;
  Require(kiravo::LettersToDisplay(text).size() == expected);

  // At most one letter comes from each character of a display text.
  Require(kiravo::DisplayToLetters(text).size() <= size);

  // Letters survive the way to the display text and back, case and all.
  std::string letters;
  for (char c : text) {
    if (IsLetter(c)) letters += c;
  }
  Require(kiravo::DisplayToLetters(kiravo::LettersToDisplay(letters)) == letters);
  return 0;
}
