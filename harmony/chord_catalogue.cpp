// Chord steps, spelling, note numbers and chord-type names over the two lists.
#include "harmony/chord_catalogue.h"

#include "harmony/key_table.h"
#include "harmony/note_letters.h"
#include "harmony/note_names.h"

namespace kiravo {

namespace {

// The spans point into TheChordCatalogue, which lives for the whole program. A list value outside
// the enum falls through the switch to the empty span.
std::span<const ChordType> TypesOf(ChordList list) {
  switch (list) {
    case ChordList::Major:
      return TheChordCatalogue.major;
    case ChordList::Minor:
      return TheChordCatalogue.minor;
  }
  return {};
}

}  // namespace

const ChordType* FindChordType(ChordList list, int16_t chordTypeIndex) {
  const std::span<const ChordType> types = TypesOf(list);
  const auto index = static_cast<std::size_t>(chordTypeIndex);
  // A negative index has become a huge size_t by now; the test on the signed original refuses it
  // as well.
  if (chordTypeIndex < 0 || index >= types.size()) return nullptr;
  return &types[index];
}

std::span<const int16_t> ChordSteps(ChordList list, int16_t chordTypeIndex) {
  const ChordType* type = FindChordType(list, chordTypeIndex);
  return type == nullptr ? std::span<const int16_t>() : type->steps;
}

std::string SpellChord(ChordList list, int16_t chordTypeIndex, const KeyRecord& key) {
  const int rootIndex = KeyIndexOf(key.root);
  std::string letters;
  for (int16_t step : ChordSteps(list, chordTypeIndex)) {
    // Steps count from 1, so the root's own step adds 0. A ninth, step 15, lies 14 positions above
    // the root and is passed on without reduction to one octave.
    letters += LetterAtRunPosition(rootIndex + step - 1);
  }
  return letters;
}

std::vector<int16_t> ChordNotes(ChordList list, int16_t chordTypeIndex, const KeyRecord& key,
                                int16_t octave) {
  // With key index 0 and octave 4 the root is 48, and the minor triad's steps 1, 4, 8 give 48, 51,
  // 55.
  const int root = KeyIndexOf(key.root) + 12 * octave;
  std::vector<int16_t> notes;
  for (int16_t step : ChordSteps(list, chordTypeIndex)) {
    notes.push_back(static_cast<int16_t>(root + step - 1));
  }
  return notes;
}

std::vector<std::string> ChordTypeItems(ChordList list, const KeyRecord& key) {
  const std::string rootName = LettersToDisplay(std::string_view(&key.root, 1));
  std::vector<std::string> items;
  for (const ChordType& type : TypesOf(list)) {
    // "maj7" gets 27 blanks. The subtraction is unsigned and would wrap for a name longer than the
    // width, which the catalogue's static_assert rules out.
    items.push_back(rootName + ' ' + std::string(type.name) +
                    std::string(ChordTypeNameWidth - type.name.size(), ' '));
  }
  return items;
}

}  // namespace kiravo
