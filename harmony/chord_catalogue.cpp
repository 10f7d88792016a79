// Chord spelling and the filling of a chord-type list.
#include "harmony/chord_catalogue.h"

#include "harmony/fixed_field.h"
#include "harmony/key_table.h"
#include "harmony/note_letters.h"
#include "harmony/note_names.h"

namespace kiravo {
namespace {

// The list that a selector names: 0 the major list, 1 to 4 (the minor scale kinds) the minor one.
const std::array<ChordType, 12>* ListFor(int16_t listSelector) {
  if (listSelector == 0) return &TheChordCatalogue.major;
  if (listSelector >= 1 && listSelector <= 4) return &TheChordCatalogue.minor;
  return nullptr;
}

}  // namespace

std::span<const int16_t> ChordSteps(int16_t listSelector, int16_t chordTypeIndex) {
  const std::array<ChordType, 12>* list = ListFor(listSelector);
  if (list == nullptr || chordTypeIndex < 0 ||
      chordTypeIndex >= static_cast<int16_t>(list->size())) {
    return {};
  }
  const ChordType& type = (*list)[static_cast<std::size_t>(chordTypeIndex)];
  std::size_t count = 0;
  while (count < std::size(type.steps) && type.steps[count] != -1) ++count;
  return {type.steps, count};
}

std::string SpellChord(int16_t listSelector, int16_t chordTypeIndex, const KeyRecord& key) {
  const int rootIndex = KeyIndexOf(key.root);
  std::string letters;
  for (int16_t step : ChordSteps(listSelector, chordTypeIndex)) {
    letters += LetterAtRunPosition(rootIndex + step - 1);
  }
  return letters;
}

void FillChordTypeCombo(bool useMinorList, ChordTypeList& combo, const KeyRecord& key) {
  combo.Clear();
  const std::string rootName = LettersToDisplay(std::string_view(&key.root, 1));
  const std::array<ChordType, 12>& list =
      useMinorList ? TheChordCatalogue.minor : TheChordCatalogue.major;
  for (const ChordType& type : list) {
    combo.Append(rootName + ' ' + std::string(FieldText(type.name)));
  }
}

}  // namespace kiravo
