// Key-aware spelling of keys, chords and scales, and their names in the three naming systems.
#include "harmony/notation.h"

#include <cstdlib>

#include "harmony/chord_catalogue.h"
#include "harmony/note_letters.h"
#include "harmony/note_names.h"
#include "text/ascii_case.h"

namespace kiravo {
namespace {

// Pitch class of each natural letter, C to B.
constexpr std::array<int, 7> NaturalPitch = {0, 2, 4, 5, 7, 9, 11};

// Format: letters above the root's letter of a chord tone so many semitones (0..23) above the root,
// as chord names count them: 6 is the b5, 8 the #5, 13..23 the 9th, 11th and 13th with their
// alterations (18 is the #11).
constexpr std::array<int, 24> ChordToneLetters = {
    0, 1, 1, 2, 2, 3, 4, 4, 4, 5, 6, 6,  // unison to major seventh
    0, 1, 1, 1, 2, 3, 3, 4, 5, 5, 6, 6,  // octave to major fourteenth
};
static_assert(ChordToneLetters.size() == 24, "two octaves of intervals");

constexpr int Fold12(int value) { return ((value % 12) + 12) % 12; }

bool IsWhite(int pitchClass) {
  for (int natural : NaturalPitch) {
    if (natural == pitchClass) return true;
  }
  return false;
}

Letter LetterAt(int index) { return static_cast<Letter>(((index % 7) + 7) % 7); }
int LetterIndex(Letter letter) { return static_cast<int>(letter); }

// The white key's own letter; for a black key the letter below (sharp) or above (flat) it.
SpelledNote Spelled(int pitchClass, bool flat) {
  pitchClass = Fold12(pitchClass);
  for (int i = 0; i < 7; ++i) {
    if (NaturalPitch[static_cast<std::size_t>(i)] == pitchClass) return {LetterAt(i), 0};
  }
  for (int i = 0; i < 7; ++i) {
    const int natural = NaturalPitch[static_cast<std::size_t>(i)];
    if (!flat && natural == pitchClass - 1) return {LetterAt(i), 1};
    if (flat && natural == pitchClass + 1) return {LetterAt(i), -1};
  }
  return {};
}

// Keeps a single sharp or flat on a black key; white keys lose their accidental, and a black key
// reached by two accidentals takes the preferred single one.
SpelledNote Normalised(Letter letter, int accidental, bool preferFlats) {
  const int pitchClass =
      Fold12(NaturalPitch[static_cast<std::size_t>(LetterIndex(letter))] + accidental);
  if (IsWhite(pitchClass)) return Spelled(pitchClass, false);
  if (accidental == 1 || accidental == -1) return {letter, static_cast<int8_t>(accidental)};
  return Spelled(pitchClass, preferFlats);
}

// The key's signature when its root is spelled as a sharp (0..11); as a flat it is 12 less.
int SharpSignature(int pitchClass, KeyMode mode) {
  const int major = mode == KeyMode::Minor ? Fold12(pitchClass + 3) : Fold12(pitchClass);
  return major * 7 % 12;
}

// Flats for a flat root, else for a natural root whose key has flats.
bool PrefersFlats(SpelledNote root, KeyMode mode) {
  if (root.accidental != 0) return root.accidental < 0;
  return KeySignature(PitchClassOf(root), mode) < 0;
}

// The note `semitones` above the root, `letters` letters above its letter.
SpelledNote Above(SpelledNote root, int semitones, int letters, bool preferFlats) {
  const Letter letter = LetterAt(LetterIndex(root.letter) + letters);
  const int pitchClass = Fold12(PitchClassOf(root) + semitones);
  int accidental = pitchClass - NaturalPitch[static_cast<std::size_t>(LetterIndex(letter))];
  if (accidental > 6) accidental -= 12;
  if (accidental < -6) accidental += 12;
  return Normalised(letter, accidental, preferFlats);
}

constexpr std::array<std::string_view, 7> GermanNaturals = {"C", "D", "E", "F", "G", "A", "H"};
constexpr std::array<std::string_view, 7> InternationalNaturals = {"C", "D", "E", "F",
                                                                   "G", "A", "B"};

std::string GermanName(SpelledNote note) {
  const Letter letter = note.letter;
  // H flat is B; double flats on H, E and A read Heses, Eses, Ases.
  if (letter == Letter::B && note.accidental == -1) return "B";
  std::string name(GermanNaturals[static_cast<std::size_t>(LetterIndex(letter))]);
  for (int i = 0; i < note.accidental; ++i) name += "is";
  for (int i = 0; i < -note.accidental; ++i) {
    name += i == 0 && (letter == Letter::E || letter == Letter::A) ? "s" : "es";
  }
  return name;
}

std::string InternationalName(SpelledNote note) {
  std::string name(InternationalNaturals[static_cast<std::size_t>(LetterIndex(note.letter))]);
  for (int i = 0; i < note.accidental; ++i) name += '#';
  for (int i = 0; i < -note.accidental; ++i) name += 'b';
  return name;
}

// The pitch class of the natural letter a name starts with (H in Deutsch);
// `first` is in lower case; Deutsch's B (B flat) is left to the caller.
int NaturalOfNameStart(char first, NoteNaming naming) {
  static constexpr std::string_view Letters = "cdefgab";
  if (naming == NoteNaming::German) {
    if (first == 'h') return 11;
    if (first == 'b') return -1;
  }
  const std::size_t at = Letters.find(first);
  return at == std::string_view::npos ? -1 : NaturalPitch[at];
}

}  // namespace

int PitchClassOf(SpelledNote note) {
  return Fold12(NaturalPitch[static_cast<std::size_t>(LetterIndex(note.letter))] + note.accidental);
}

int KeySignature(int pitchClass, KeyMode mode) {
  const SignatureRow& row = KeySignatures[static_cast<std::size_t>(Fold12(pitchClass))];
  return mode == KeyMode::Major ? row.major : row.minor;
}

SpelledNote KeyTonic(int pitchClass, KeyMode mode) {
  return Spelled(pitchClass, KeySignature(pitchClass, mode) < 0);
}

SpelledNote SpellRoot(int pitchClass, KeyMode mode, KeyContext board) {
  pitchClass = Fold12(pitchClass);
  if (IsWhite(pitchClass)) return Spelled(pitchClass, false);
  const int boardSignature = KeySignature(board.pitchClass, board.mode);
  const int sharp = SharpSignature(pitchClass, mode);
  const int towardSharps = std::abs(sharp - boardSignature);
  const int towardFlats = std::abs(sharp - 12 - boardSignature);
  if (towardSharps == towardFlats) return KeyTonic(pitchClass, mode);
  return Spelled(pitchClass, towardFlats < towardSharps);
}

std::vector<SpelledNote> SpellChordNotes(SpelledNote root, ChordList list, int16_t chordTypeIndex) {
  const ChordType* type = FindChordType(list, chordTypeIndex);
  if (type == nullptr) return {};
  const bool preferFlats = PrefersFlats(root, ModeOf(list));
  std::vector<SpelledNote> notes;
  for (std::size_t i = 0; i < type->steps.size(); ++i) {
    const int semitones = type->steps[i] - 1;
    const int row = semitones < 24 ? semitones : semitones % 12 + 12;
    const int letters =
        type->letters.empty() ? ChordToneLetters[static_cast<std::size_t>(row)] : type->letters[i];
    notes.push_back(Above(root, semitones, letters, preferFlats));
  }
  return notes;
}

std::vector<SpelledNote> SpellScaleNotes(SpelledNote root, ScaleKind kind) {
  const auto row = static_cast<std::size_t>(kind);
  if (row >= ScaleKindCount) return {};
  const bool preferFlats = PrefersFlats(root, ModeOf(kind));
  std::vector<SpelledNote> notes;
  int degree = 0;
  for (int16_t step : ScaleSteps[row])
    notes.push_back(Above(root, step - 1, degree++, preferFlats));
  return notes;
}

std::string NoteName(SpelledNote note, NoteNaming naming) {
  switch (naming) {
    case NoteNaming::German:
      return GermanName(note);
    case NoteNaming::International:
      return InternationalName(note);
    case NoteNaming::Sharps:
      break;
  }
  return LettersToDisplay(
      std::string(1, NoteLetters[static_cast<std::size_t>(PitchClassOf(note))]));
}

std::string KeyName(int pitchClass, KeyMode mode, NoteNaming naming) {
  return NoteName(KeyTonic(pitchClass, mode), naming);
}

std::array<std::string, 12> KeyNames(KeyMode mode, NoteNaming naming) {
  std::array<std::string, 12> names;
  for (int pc = 0; pc < 12; ++pc) names[static_cast<std::size_t>(pc)] = KeyName(pc, mode, naming);
  return names;
}

int PitchClassOfName(std::string_view name, NoteNaming naming) {
  if (name.empty()) return -1;
  const char first = AsciiLower(name[0]);
  std::string ending;
  for (char c : name.substr(1)) ending += AsciiLower(c);
  if (naming == NoteNaming::German && first == 'b') return ending.empty() ? 10 : -1;
  const int natural = NaturalOfNameStart(first, naming);
  if (natural < 0) return -1;

  int accidental = 0;
  if (ending.empty()) {
    accidental = 0;
  } else if (naming != NoteNaming::German && ending == "#") {
    accidental = 1;
  } else if (naming == NoteNaming::International && ending == "b") {
    accidental = -1;
  } else if (naming == NoteNaming::German && ending == "is") {
    accidental = 1;
  } else if (naming == NoteNaming::German &&
             (ending == "es" || (ending == "s" && (first == 'e' || first == 'a')))) {
    accidental = -1;
  } else {
    return -1;
  }
  return Fold12(natural + accidental);
}

std::string ChordName(SpelledNote root, ChordList list, int16_t chordTypeIndex, NoteNaming naming,
                      const ChordWords& words) {
  std::string item = ChordTypeItemText(root, list, chordTypeIndex, naming, words);
  item.erase(item.find_last_not_of(' ') + 1);
  return item;
}

std::string ChordTypeItemText(SpelledNote root, ChordList list, int16_t chordTypeIndex,
                              NoteNaming naming, const ChordWords& words) {
  const ChordType* type = FindChordType(list, chordTypeIndex);
  if (type == nullptr) return {};
  // The plain triads are the first type of each list; the blanks are those of the type's name.
  std::string_view word = type->name;
  if (chordTypeIndex == 0) word = list == ChordList::Minor ? words.minor : words.major;
  return NoteName(root, naming) + ' ' + std::string(word) +
         std::string(ChordTypeNameWidth - type->name.size(), ' ');
}

std::string NoteListText(std::span<const SpelledNote> notes, NoteNaming naming) {
  std::string text;
  for (const SpelledNote& note : notes) {
    if (!text.empty()) text += ", ";
    text += NoteName(note, naming);
  }
  return text;
}

std::string ChordText(SpelledNote root, ChordList list, int16_t chordTypeIndex, NoteNaming naming,
                      const ChordWords& words) {
  const std::string name = ChordName(root, list, chordTypeIndex, naming, words);
  if (name.empty()) return name;
  return name + ": " + NoteListText(SpellChordNotes(root, list, chordTypeIndex), naming);
}

std::string SoundingChordText(SpelledNote root, ChordList list, int16_t chordTypeIndex,
                              std::span<const int16_t> midiNotes, NoteNaming naming,
                              const ChordWords& words) {
  std::string text = ChordName(root, list, chordTypeIndex, naming, words);
  if (text.empty() || midiNotes.empty()) return text;
  const std::vector<SpelledNote> tones = SpellChordNotes(root, list, chordTypeIndex);
  text += ':';
  for (int16_t midi : midiNotes) {
    const int pitchClass = Fold12(midi);
    SpelledNote name = Spelled(pitchClass, PrefersFlats(root, ModeOf(list)));
    for (const SpelledNote& tone : tones) {
      if (PitchClassOf(tone) == pitchClass) {
        name = tone;
        break;
      }
    }
    text += ' ';
    text += NoteName(name, naming);
  }
  return text;
}

}  // namespace kiravo
