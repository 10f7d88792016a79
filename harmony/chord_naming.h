// Naming the chord that sounds: its readings as types of the two chord lists, ranked, and their
// names in a naming system.
//
// A reading is a root and a chord type whose pitch classes are exactly the sounding ones; doubled
// and octave-spread notes are the same chord. Readings are ranked: the one whose root is the bass
// first, then one that is a chord of the board (the same pitch classes as a board chord, or a board
// chord's root with notes added), then the one whose type has fewer notes beyond its triad, then
// the catalogue's order (the major list first).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "harmony/chord_catalogue.h"
#include "harmony/notation.h"

namespace kiravo {

// A set of pitch classes, bit n for pitch class n.
using PitchClassSet = uint16_t;

PitchClassSet PitchClassesOf(std::span<const int16_t> midiNotes);
// The pitch classes of a chord type on a root (0..11).
PitchClassSet PitchClassesOf(int root, const ChordType& type);
int PitchClassCount(PitchClassSet set);

// A chord the board shows, as the ranking prefers it.
struct KnownChord {
  int root = 0;
  PitchClassSet pitchClasses = 0;
};

struct ChordReading {
  int root = 0;  // pitch class
  ChordList list = ChordList::Major;
  int16_t chordType = 0;  // position in its list
  friend bool operator==(const ChordReading&, const ChordReading&) = default;
};

// What the sounding notes are: their pitch classes, the bass, and every reading, best first.
struct HeardChord {
  PitchClassSet pitchClasses = 0;
  int bass = 0;  // pitch class of the lowest note
  std::vector<ChordReading> readings;
};

// None sounds a chord below two pitch classes: such notes give an empty pitch-class set.
HeardChord ReadChord(std::span<const int16_t> midiNotes, std::span<const KnownChord> board = {});

// The type of a reading in the catalogue; null where the catalogue holds no such type.
const ChordType* TypeOf(const ChordReading& reading);

// "C dur", "A m7/G": the root spelled in the board's key, its type, and the bass after a slash
// where it is not the root, spelled as the chord's own tone.
std::string ReadingName(const ChordReading& reading, int bass, KeyContext board, NoteNaming naming,
                        const ChordWords& words = GermanChordWords);
// The notes of a chord that fits no type, from the bass up: "C, D, F#".
std::string PitchClassListText(PitchClassSet set, int bass, KeyContext board, NoteNaming naming);
// The best reading's name, or the notes where there is none; empty below two pitch classes.
std::string HeardChordName(const HeardChord& heard, KeyContext board, NoteNaming naming,
                           const ChordWords& words = GermanChordWords);

// The degree of a root in the key as a Roman numeral, upper case for a major-list chord and lower
// case for a minor-list one: "V", "vi", a flat or sharp where the root is outside the scale
// ("bVII",
// "#IV"). The scale is the board's scale kind on the key's tonic.
std::string DegreeNumeral(int root, ChordList list, KeyContext board, ScaleKind scale);

}  // namespace kiravo
