// Scale spelling.
#include "harmony/scales.h"

#include "harmony/key_table.h"
#include "harmony/note_letters.h"

namespace kiravo {

std::optional<ScaleKind> ScaleKindAt(int position) {
  // The range is checked before the cast, so a returned kind is also a valid row of ScaleSteps.
  if (position < 0 || position >= static_cast<int>(ScaleKindCount)) return std::nullopt;
  return static_cast<ScaleKind>(position);
}

std::string SpellScale(ScaleKind kind, const KeyRecord& key) {
  const int rootIndex = KeyIndexOf(key.root);
  std::string letters;
  // The row lookup is unchecked, so kind must be one of the five.
  for (int16_t step : ScaleSteps[static_cast<std::size_t>(kind)]) {
    // Steps count from 1; root index 9 with step 4 gives position 12, which wraps to c.
    letters += LetterAtRunPosition(rootIndex + step - 1);
  }
  return letters;
}

std::string SpellScale(int16_t scaleKind, const KeyRecord& key) {
  const std::optional<ScaleKind> kind = ScaleKindAt(scaleKind);
  return kind ? SpellScale(*kind, key) : std::string();
}

}  // namespace kiravo
