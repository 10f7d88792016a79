// Scale spelling.
#include "harmony/scales.h"

#include "harmony/key_table.h"
#include "harmony/note_letters.h"

namespace kiravo {

std::optional<ScaleKind> ScaleKindAt(int position) {
  if (position < 0 || position >= static_cast<int>(ScaleKindCount)) return std::nullopt;
  return static_cast<ScaleKind>(position);
}

std::string SpellScale(ScaleKind kind, const KeyRecord& key) {
  // A negative kind becomes a huge row, so the one upper bound check rejects both ends.
  const auto row = static_cast<std::size_t>(kind);
  if (row >= ScaleKindCount) return {};
  const int rootIndex = KeyIndexOf(key.root);
  std::string letters;
  for (int16_t step : ScaleSteps[row]) {
    // Steps count from 1; with root index 9, step 5 gives position 13, which wraps to index 1,
    // letter C (C sharp).
    letters += LetterAtRunPosition(rootIndex + step - 1);
  }
  return letters;
}

}  // namespace kiravo
