// The major and minor chord lists: chord steps, spelling, note numbers and chord-type names.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "harmony/key_record.h"

namespace kiravo {

inline constexpr std::size_t ChordTypeCount = 12;  // in each list

struct ChordType {
  char name[32];      // blank-padded to 31 characters, then NUL
  int16_t steps[16];  // 1-based semitone counts above the root, then -1 in every remaining slot
};

struct ChordCatalogue {
  std::array<ChordType, ChordTypeCount> major;
  std::array<ChordType, ChordTypeCount> minor;
};

extern const ChordCatalogue TheChordCatalogue;

// The list a chord's types come from: the chords on the major triad or those on the minor triad.
enum class ChordList : int16_t { Major = 0, Minor = 1 };

// The list a list selector names: 0 the major list, 1 to 4 (the minor scale kinds) the minor one;
// none for any other number.
std::optional<ChordList> ChordListOfSelector(int16_t listSelector);

// The steps of one chord type up to its end mark; empty for an index outside 0..11.
std::span<const int16_t> ChordSteps(ChordList list, int16_t chordTypeIndex);
// One letter per step, in step order; empty for an index outside 0..11.
std::string SpellChord(ChordList list, int16_t chordTypeIndex, const KeyRecord& key);
// The MIDI note numbers of the chord, one per step in step order: key index + 12 * octave +
// step - 1, whether or not a number fits a MIDI data byte; empty for an index outside 0..11.
std::vector<int16_t> ChordNotes(ChordList list, int16_t chordTypeIndex, const KeyRecord& key,
                                int16_t octave);
// The names of the list's twelve types on the key, each "<root name> <name field>", the field
// blank-padded as the catalogue keeps it.
std::array<std::string, ChordTypeCount> ChordTypeItems(ChordList list, const KeyRecord& key);

// The same by list selector (see ChordListOfSelector); empty for a selector outside 0..4.
std::span<const int16_t> ChordSteps(int16_t listSelector, int16_t chordTypeIndex);
std::string SpellChord(int16_t listSelector, int16_t chordTypeIndex, const KeyRecord& key);
std::vector<int16_t> ChordNotes(int16_t listSelector, int16_t chordTypeIndex, const KeyRecord& key,
                                int16_t octave);

// The two operations a list control needs for FillChordTypeCombo.
class ChordTypeList {
 public:
  virtual ~ChordTypeList() = default;
  virtual void Clear() = 0;
  virtual void Append(std::string_view itemText) = 0;
};

// Empties the list and appends the twelve items of ChordTypeItems.
void FillChordTypeCombo(bool useMinorList, ChordTypeList& combo, const KeyRecord& key);

}  // namespace kiravo
