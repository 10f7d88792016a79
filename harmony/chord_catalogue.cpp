// Chord steps, spelling, note numbers and chord-type names over the two lists.
#include "harmony/chord_catalogue.h"

#include "harmony/key_table.h"
#include "harmony/note_letters.h"
#include "harmony/note_names.h"

namespace kiravo {

const ChordType* FindChordType(ChordList list, int16_t chordTypeIndex) {
  if (list != ChordList::Major && list != ChordList::Minor) return nullptr;
  const auto& types = list == ChordList::Minor ? TheChordCatalogue.minor : TheChordCatalogue.major;
  if (chordTypeIndex < 0 || chordTypeIndex >= static_cast<int16_t>(types.size())) return nullptr;
  return &types[static_cast<std::size_t>(chordTypeIndex)];
}

std::span<const int16_t> ChordSteps(ChordList list, int16_t chordTypeIndex) {
  const ChordType* type = FindChordType(list, chordTypeIndex);
  return type == nullptr ? std::span<const int16_t>() : type->steps;
}

std::string SpellChord(ChordList list, int16_t chordTypeIndex, const KeyRecord& key) {
  const int rootIndex = KeyIndexOf(key.root);
  std::string letters;
  for (int16_t step : ChordSteps(list, chordTypeIndex)) {
    letters += LetterAtRunPosition(rootIndex + step - 1);
  }
  return letters;
}

std::vector<int16_t> ChordNotes(ChordList list, int16_t chordTypeIndex, const KeyRecord& key,
                                int16_t octave) {
  const int root = KeyIndexOf(key.root) + 12 * octave;
  std::vector<int16_t> notes;
  for (int16_t step : ChordSteps(list, chordTypeIndex)) {
    notes.push_back(static_cast<int16_t>(root + step - 1));
  }
  return notes;
}

std::array<std::string, ChordTypeCount> ChordTypeItems(ChordList list, const KeyRecord& key) {
  const std::string rootName = LettersToDisplay(std::string_view(&key.root, 1));
  std::array<std::string, ChordTypeCount> items;
  const auto& types = list == ChordList::Minor ? TheChordCatalogue.minor : TheChordCatalogue.major;
  for (std::size_t i = 0; i < types.size(); ++i) {
    const std::string_view name = types[i].name;
    items[i] = rootName + ' ' + std::string(name) +
               std::string(ChordTypeNameWidth - name.size(), ' ');
  }
  return items;
}

}  // namespace kiravo
