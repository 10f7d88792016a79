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

inline constexpr std::size_t ChordTypeCount = 12;  // in each list

// A chord-type selector's item pads the type's name with blanks to this width.
inline constexpr std::size_t ChordTypeNameWidth = 31;

// A step is a 1-based semitone count above the root: 1 the root, 5 the major third, 8 the fifth.
// The plain triads, the first type of each list and the triads of every key record.
inline constexpr std::array<int16_t, 3> MajorTriadSteps = {1, 5, 8};
inline constexpr std::array<int16_t, 3> MinorTriadSteps = {1, 4, 8};

struct ChordType {
  std::string_view name;           // "dur", "maj7/#11": no blanks around it
  std::span<const int16_t> steps;  // the root first, then rising
};

struct ChordCatalogue {
  std::array<ChordType, ChordTypeCount> major;
  std::array<ChordType, ChordTypeCount> minor;
};

extern const ChordCatalogue TheChordCatalogue;

// The list a chord's types come from: the chords on the major triad or those on the minor triad.
enum class ChordList : int16_t { Major = 0, Minor = 1 };

// The type at an index of the list; null for an index outside 0..11 or a list outside the two.
const ChordType* FindChordType(ChordList list, int16_t chordTypeIndex);
// The steps of one chord type; empty for an index outside 0..11.
std::span<const int16_t> ChordSteps(ChordList list, int16_t chordTypeIndex);
// One letter per step, in step order; empty for an index outside 0..11.
std::string SpellChord(ChordList list, int16_t chordTypeIndex, const KeyRecord& key);
// The MIDI note numbers of the chord, one per step in step order: key index + 12 * octave +
// step - 1, whether or not a number fits a MIDI data byte; empty for an index outside 0..11.
std::vector<int16_t> ChordNotes(ChordList list, int16_t chordTypeIndex, const KeyRecord& key,
                                int16_t octave);
// The names of the list's twelve types on the key, each "<root name> <name>", the name
// blank-padded to ChordTypeNameWidth.
std::array<std::string, ChordTypeCount> ChordTypeItems(ChordList list, const KeyRecord& key);

}  // namespace kiravo
