// Chord steps, spelling, note numbers and chord-type names over the two lists.
#include "harmony/chord_catalogue.h"

#include "harmony/fixed_field.h"
#include "harmony/key_table.h"
#include "harmony/note_letters.h"
#include "harmony/note_names.h"

namespace kiravo {
namespace {

// Turns a key and a chord type's step list into letters, note numbers and item texts. SpellChord
// and ChordNotes both take their steps from ChordSteps, whose index check makes a bad index end in
// an empty result instead of a read outside the arrays. The overloads with a numeric selector
// first map it through ChordListOfSelector and then hand over to the ones taking a ChordList.
const std::array<ChordType, ChordTypeCount>& TypesOf(ChordList list) {
  return list == ChordList::Minor ? TheChordCatalogue.minor : TheChordCatalogue.major;
}

}  // namespace

std::optional<ChordList> ChordListOfSelector(int16_t listSelector) {
  if (listSelector == 0) return ChordList::Major;
  if (listSelector >= 1 && listSelector <= 4) return ChordList::Minor;
  return std::nullopt;
}

std::span<const int16_t> ChordSteps(ChordList list, int16_t chordTypeIndex) {
  const std::array<ChordType, ChordTypeCount>& types = TypesOf(list);
  if (chordTypeIndex < 0 || chordTypeIndex >= static_cast<int16_t>(types.size())) return {};
  const ChordType& type = types[static_cast<std::size_t>(chordTypeIndex)];
  // Counts up to the first -1, so {1, 5, 8, 10, -1, ...} gives 4. The span points into the
  // catalogue itself and copies nothing.
  std::size_t count = 0;
  while (count < std::size(type.steps) && type.steps[count] != -1) ++count;
  return {type.steps, count};
}

std::string SpellChord(ChordList list, int16_t chordTypeIndex, const KeyRecord& key) {
  const int rootIndex = KeyIndexOf(key.root);
  std::string letters;
  for (int16_t step : ChordSteps(list, chordTypeIndex)) {
    // Steps are 1-based, hence the -1: the major triad on d (index 2) asks for positions 2, 6 and
    // 9. Positions run past 11 for higher roots and wide chords.
    letters += LetterAtRunPosition(rootIndex + step - 1);
  }
  return letters;
}

std::vector<int16_t> ChordNotes(ChordList list, int16_t chordTypeIndex, const KeyRecord& key,
                                int16_t octave) {
  // Root d in octave 5 gives 62, and its major triad 62, 66, 69. An unknown root counts as index
  // 0.
  const int root = KeyIndexOf(key.root) + 12 * octave;
  std::vector<int16_t> notes;
  for (int16_t step : ChordSteps(list, chordTypeIndex)) {
    notes.push_back(static_cast<int16_t>(root + step - 1));
  }
  return notes;
}

std::array<std::string, ChordTypeCount> ChordTypeItems(ChordList list, const KeyRecord& key) {
  // The root is a single character with no NUL after it, so the view needs its length of 1.
  const std::string rootName = LettersToDisplay(std::string_view(&key.root, 1));
  std::array<std::string, ChordTypeCount> items;
  const std::array<ChordType, ChordTypeCount>& types = TypesOf(list);
  for (std::size_t i = 0; i < types.size(); ++i) {
    items[i] = rootName + ' ' + std::string(FieldText(types[i].name));
  }
  return items;
}

std::span<const int16_t> ChordSteps(int16_t listSelector, int16_t chordTypeIndex) {
  const std::optional<ChordList> list = ChordListOfSelector(listSelector);
  // The scoped enum argument selects the ChordList overload, so this does not call itself.
  return list ? ChordSteps(*list, chordTypeIndex) : std::span<const int16_t>();
}

std::string SpellChord(int16_t listSelector, int16_t chordTypeIndex, const KeyRecord& key) {
  const std::optional<ChordList> list = ChordListOfSelector(listSelector);
  return list ? SpellChord(*list, chordTypeIndex, key) : std::string();
}

std::vector<int16_t> ChordNotes(int16_t listSelector, int16_t chordTypeIndex, const KeyRecord& key,
                                int16_t octave) {
  const std::optional<ChordList> list = ChordListOfSelector(listSelector);
  return list ? ChordNotes(*list, chordTypeIndex, key, octave) : std::vector<int16_t>();
}

void FillChordTypeCombo(bool useMinorList, ChordTypeList& combo, const KeyRecord& key) {
  combo.Clear();
  // Items are appended in catalogue order, so an item's position in the list is its
  // chordTypeIndex.
  for (const std::string& item :
       ChordTypeItems(useMinorList ? ChordList::Minor : ChordList::Major, key)) {
    combo.Append(item);
  }
}

}  // namespace kiravo
