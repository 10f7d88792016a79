// The major and minor chord lists: chord steps, spelling, note numbers and chord-type names.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "harmony/key_record.h"

namespace kiravo {

// The lengths of the two lists; each may grow by types appended at its end, so that a stored
// position keeps its chord.
inline constexpr std::size_t MajorChordTypeCount = 22;
inline constexpr std::size_t MinorChordTypeCount = 15;
inline constexpr std::size_t MaxChordTypeCount =
    MajorChordTypeCount > MinorChordTypeCount ? MajorChordTypeCount : MinorChordTypeCount;
// The first twelve types of each list, the ones the key records' triad flags were made for.
inline constexpr std::size_t FirstChordTypeCount = 12;

// A chord-type selector's item pads the type's name with blanks to this width.
inline constexpr std::size_t ChordTypeNameWidth = 31;

// A step is a 1-based semitone count above the root: 1 the root, 5 the major third, 8 the fifth.
// The plain triads, the first type of each list and the triads of every key record.
inline constexpr std::array<int16_t, 3> MajorTriadSteps = {1, 5, 8};
inline constexpr std::array<int16_t, 3> MinorTriadSteps = {1, 4, 8};

struct ChordType {
  std::string_view name;           // "dur", "maj7/#11": no blanks around it
  std::span<const int16_t> steps;  // the root first, then rising
  // Letters above the root's letter, one per step, where the semitones alone would name a tone
  // otherwise (the diminished seventh is a seventh, not a sixth); empty for the usual names.
  std::span<const int8_t> letters = {};
};

struct ChordCatalogue {
  std::array<ChordType, MajorChordTypeCount> major;
  std::array<ChordType, MinorChordTypeCount> minor;
};

extern const ChordCatalogue TheChordCatalogue;

// The list a chord's types come from: the chords on the major triad or those on the minor triad.
enum class ChordList : int16_t { Major = 0, Minor = 1 };

// The number of types on the list; 0 for a list outside the two.
constexpr std::size_t ChordTypeCountOf(ChordList list) {
  switch (list) {
    case ChordList::Major:
      return MajorChordTypeCount;
    case ChordList::Minor:
      return MinorChordTypeCount;
  }
  return 0;
}

// The type at an index of the list; null for an index outside the list or a list outside the two.
const ChordType* FindChordType(ChordList list, int16_t chordTypeIndex);
// The steps of one chord type; empty for an index outside the list.
std::span<const int16_t> ChordSteps(ChordList list, int16_t chordTypeIndex);
// One letter per step, in step order; empty for an index outside the list.
std::string SpellChord(ChordList list, int16_t chordTypeIndex, const KeyRecord& key);
// The MIDI note numbers of the chord, one per step in step order: key index + 12 * octave +
// step - 1, whether or not a number fits a MIDI data byte; empty for an index outside the list.
std::vector<int16_t> ChordNotes(ChordList list, int16_t chordTypeIndex, const KeyRecord& key,
                                int16_t octave);
// The names of the list's types on the key, each "<root name> <name>", the name blank-padded to
// ChordTypeNameWidth.
std::vector<std::string> ChordTypeItems(ChordList list, const KeyRecord& key);

}  // namespace kiravo
