// Note and key names in three naming systems, key signatures, and key-aware spelling.
//
// The naming system only changes what a note is called; the notes played never depend on it.
// "C, C#, ... A#, B" gives every pitch its sharp name, as the key list always did. "Deutsch" and
// "International" spell each key by its signature: flat keys (F, Bb, Eb, Ab, Db, Gb major and D, G,
// C, F, Bb, Eb minor) call their black keys flats, the others sharps. White keys always keep their
// plain names (no E#, Cb, double sharps or double flats). Of the keys with six accidentals either
// way, the key on F#/Gb is F# major, as key lists name it, and the one on D#/Eb is Eb minor; Gb
// major is how a chord on that root is spelled near the flat keys.
//
// A chord or scale is spelled in its own key, letter by letter from its root (D harmonic minor
// has C#, A minor's m7/b5 has Eb). A black root takes the spelling whose key lies nearest, on the
// circle of fifths, to the key of the board: in C major the subdominant of the subdominant is Bb,
// in B major the double dominant is C#; where both are equally near, the key's usual name decides.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "harmony/chord_catalogue.h"
#include "harmony/scales.h"

namespace kiravo {

// The items of the "Notennamen" preference, in this order.
enum class NoteNaming : uint8_t { Sharps, German, International };
inline constexpr std::array<std::string_view, 3> NoteNamingItems = {"C, C#, ... A#, B", "Deutsch",
                                                                    "International"};
static_assert(NoteNamingItems.size() == static_cast<std::size_t>(NoteNaming::International) + 1);

enum class KeyMode : uint8_t { Major, Minor };

// "dur" is a major key; the four minor forms are minor keys.
constexpr KeyMode ModeOf(ScaleKind kind) {
  return kind == ScaleKind::Major ? KeyMode::Major : KeyMode::Minor;
}
// A chord of the major list stands in a major key, one of the minor list in a minor key.
constexpr KeyMode ModeOf(ChordList list) {
  return list == ChordList::Major ? KeyMode::Major : KeyMode::Minor;
}

// The seven letters of the staff, C to B.
enum class Letter : int8_t { C, D, E, F, G, A, B };

// A note as a musician writes it. Pitch classes are semitones above C, 0..11.
struct SpelledNote {
  Letter letter = Letter::C;
  int8_t accidental = 0;  // -1 flat, 0 natural, +1 sharp (the spelling functions give no more)
  friend bool operator==(const SpelledNote&, const SpelledNote&) = default;
};

int PitchClassOf(SpelledNote note);

// A key of the board: its tonic's pitch class and its mode.
struct KeyContext {
  int pitchClass = 0;
  KeyMode mode = KeyMode::Major;
};

// Sharps positive, flats negative. Row format: {major key, minor key} on the row's pitch class.
struct SignatureRow {
  int8_t major;
  int8_t minor;
};
extern const std::array<SignatureRow, 12> KeySignatures;

// The signature of the key; the pitch class is taken modulo 12.
int KeySignature(int pitchClass, KeyMode mode);

// The tonic of the key as the key is usually named (index 6 major is F#, index 3 minor Eb).
SpelledNote KeyTonic(int pitchClass, KeyMode mode);

// The root of a chord or scale of the given mode on this pitch class, shown on a board in
// `board`: natural on a white key; on a black key the spelling whose key is nearer to the board's.
SpelledNote SpellRoot(int pitchClass, KeyMode mode, KeyContext board);

// The chord's notes in step order, spelled from its root; empty for an index outside 0..11.
std::vector<SpelledNote> SpellChordNotes(SpelledNote root, ChordList list, int16_t chordTypeIndex);
// The scale's eight notes from the root to its octave; empty for a kind outside the five.
std::vector<SpelledNote> SpellScaleNotes(SpelledNote root, ScaleKind kind);

// "C#" / "Cis" / "C#"; "A#" / "B" / "Bb"; "B" / "H" / "B". Sharps names every pitch by its sharp,
// whatever the spelling.
std::string NoteName(SpelledNote note, NoteNaming naming);

// The usual name of a key, e.g. "Es" for index 3 in Deutsch, either mode.
std::string KeyName(int pitchClass, KeyMode mode, NoteNaming naming);
// The twelve key-list entries, positions 0..11 from C; Sharps gives "C", "C#", ... "B".
std::array<std::string, 12> KeyNames(KeyMode mode, NoteNaming naming);

// The pitch class a note name stands for in the naming system ("Fis" 6, "H" 11 in Deutsch; "Bb"
// 10 in International); -1 for a text that names no note. Letter case is ignored.
int PitchClassOfName(std::string_view name, NoteNaming naming);

// The names of the plain major and minor chord types, the two that are words of a language
// rather than chord symbols; the catalogue's are German.
struct ChordWords {
  std::string major = "dur";
  std::string minor = "moll";
  friend bool operator==(const ChordWords&, const ChordWords&) = default;
};
inline const ChordWords GermanChordWords{};

// "B dur", "Fis m7": the root's name, one blank and the chord type's name.
std::string ChordName(SpelledNote root, ChordList list, int16_t chordTypeIndex, NoteNaming naming,
                      const ChordWords& words = GermanChordWords);
// The item of a chord-type selector: as ChordName, with blanks after the name as the type's name
// is padded to ChordTypeNameWidth (Sharps gives exactly what ChordTypeItems lists).
std::string ChordTypeItemText(SpelledNote root, ChordList list, int16_t chordTypeIndex,
                              NoteNaming naming, const ChordWords& words = GermanChordWords);

// Names joined by a comma and a blank: "C, E, G".
std::string NoteListText(std::span<const SpelledNote> notes, NoteNaming naming);
// A chord and its notes in step order: "C dur: C, E, G"; empty for an index outside 0..11.
std::string ChordText(SpelledNote root, ChordList list, int16_t chordTypeIndex, NoteNaming naming,
                      const ChordWords& words = GermanChordWords);

// The information line while a chord sounds: "C dur: C E G", the sounding MIDI notes in the order
// given, each named as the chord tone of its pitch class. A note that is no tone of the chord
// (there is none in a voicing of it) is named by its pitch in the chord's spelling direction.
std::string SoundingChordText(SpelledNote root, ChordList list, int16_t chordTypeIndex,
                              std::span<const int16_t> midiNotes, NoteNaming naming,
                              const ChordWords& words = GermanChordWords);

}  // namespace kiravo
