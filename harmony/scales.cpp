// Scale spelling.
#include "harmony/scales.h"

#include "harmony/key_table.h"
#include "harmony/note_letters.h"

namespace kiravo {

std::string SpellScale(int16_t scaleKind, const KeyRecord& key) {
  if (scaleKind < 0 || scaleKind >= static_cast<int16_t>(ScaleSteps.size())) return {};
  const int rootIndex = KeyIndexOf(key.root);
  std::string letters;
  for (int16_t step : ScaleSteps[static_cast<std::size_t>(scaleKind)]) {
    letters += LetterAtRunPosition(rootIndex + step - 1);
  }
  return letters;
}

}  // namespace kiravo
