/*
 * Finds the chords that a set of sounding MIDI notes can be read as, and names them in the board's
 * key. ReadChord reduces the notes to a set with one bit per pitch class, tries the catalogue's
 * types on each sounding root and sorts the matches by preference. HeardChordName takes the first
 * reading, or lists the notes when there is none. DegreeNumeral works apart from this path and
 * places a root on the scale. The functions keep no state between calls.
 */
#include "harmony/chord_naming.h"

#include <algorithm>
#include <bit>
#include <tuple>

namespace kiravo {

namespace {

// In C++ the remainder keeps the sign of the dividend: -1 % 12 is -1, adding 12 gives 11. The
// second % brings sums of 12 and more back into 0..11.
int Mod12(int n) { return ((n % 12) + 12) % 12; }

// Every type of both lists, the major list first, with its position in its list.
template <class Visit>
void ForEachChordType(Visit visit) {
  int16_t position = 0;
  for (const ChordType& type : TheChordCatalogue.major) visit(ChordList::Major, position++, type);
  // Positions restart because a reading stores its list and the index within that list, which
  // TypeOf looks up again.
  position = 0;
  for (const ChordType& type : TheChordCatalogue.minor) visit(ChordList::Minor, position++, type);
}

// How a board knows a reading: 0 the same pitch classes as a board chord, 1 a board chord's root
// with notes added, 2 not at all.
int BoardRank(const ChordReading& reading, PitchClassSet set, std::span<const KnownChord> board) {
  int rank = 2;
  for (const KnownChord& known : board) {
    if (known.pitchClasses == set) return 0;
    // True when the board chord has the same root and no tone outside the heard set: {0, 4, 7}
    // within {0, 4, 7, 10}. The loop goes on after this, since a later board chord may still match
    // exactly and give 0.
    if (known.root == reading.root && (known.pitchClasses & ~set) == 0) rank = 1;
  }
  return rank;
}

// The pointer refers into the given vector, which must stay alive and unchanged while it is used.
const SpelledNote* ToneOfPitchClass(const std::vector<SpelledNote>& tones, int pitchClass) {
  for (const SpelledNote& tone : tones) {
    if (PitchClassOf(tone) == pitchClass) return &tone;
  }
  return nullptr;
}

}  // namespace

PitchClassSet PitchClassesOf(std::span<const int16_t> midiNotes) {
  PitchClassSet set = 0;
  // Octaves fall together: notes 60 and 72 both set bit 0.
  for (int16_t note : midiNotes) set |= static_cast<PitchClassSet>(1u << Mod12(note));
  return set;
}

PitchClassSet PitchClassesOf(int root, const ChordType& type) {
  PitchClassSet set = 0;
  // Step 15 on root 0 is 14 semitones up and sets bit 2.
  for (int16_t step : type.steps) set |= static_cast<PitchClassSet>(1u << Mod12(root + step - 1));
  return set;
}

int PitchClassCount(PitchClassSet set) { return std::popcount(static_cast<unsigned>(set)); }

HeardChord ReadChord(std::span<const int16_t> midiNotes, std::span<const KnownChord> board) {
  HeardChord heard;
  // Must come before min_element, whose result could not be dereferenced for an empty span.
  if (midiNotes.empty()) return heard;
  const PitchClassSet set = PitchClassesOf(midiNotes);
  // One note doubled in octaves is still one pitch class and gets no readings.
  if (PitchClassCount(set) < 2) return heard;
  heard.pitchClasses = set;
  // The lowest note is searched for, so the input may come in any order.
  heard.bass = Mod12(*std::min_element(midiNotes.begin(), midiNotes.end()));
  struct Ranked {
    // Compared from left to right, smaller first: root in the bass, board rank, fewer steps, major
    // list before minor, earlier position in the list.
    std::tuple<int, int, std::size_t, int, int16_t> key;
    ChordReading reading;
  };
  std::vector<Ranked> ranked;
  ForEachChordType([&](ChordList list, int16_t position, const ChordType& type) {
    for (int root = 0; root < 12; ++root) {
      // The sets must be equal, so a missing or extra tone rules a type out. {0, 4, 7, 9} fits "6"
      // on 0 and "m7" on 9; the bass decides which comes first.
      if ((set >> root & 1u) == 0 || PitchClassesOf(root, type) != set) continue;
      const ChordReading reading{root, list, position};
      ranked.push_back({{root == heard.bass ? 0 : 1, BoardRank(reading, set, board),
                         type.steps.size(), static_cast<int>(list), position},
                        reading});
    }
  });
  // Keys can tie when one type fits several roots, as "+" does on 0, 4 and 8. The two roots not in
  // the bass may then compare equal, and the stable sort keeps them in rising order.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Ranked& a, const Ranked& b) { return a.key < b.key; });
  heard.readings.reserve(ranked.size());
  for (const Ranked& r : ranked) heard.readings.push_back(r.reading);
  return heard;
}

const ChordType* TypeOf(const ChordReading& reading) {
  return FindChordType(reading.list, reading.chordType);
}

std::string ReadingName(const ChordReading& reading, int bass, KeyContext board, NoteNaming naming,
                        const ChordWords& words) {
  const SpelledNote root = SpellRoot(reading.root, ModeOf(reading.list), board);
  std::string name = ChordName(root, reading.list, reading.chordType, naming, words);
  if (Mod12(bass) != reading.root) {
    const std::vector<SpelledNote> tones = SpellChordNotes(root, reading.list, reading.chordType);
    const SpelledNote* tone = ToneOfPitchClass(tones, Mod12(bass));
    // A bass that belongs to the chord keeps the chord's spelling; a foreign one is spelled from
    // the board's key.
    const SpelledNote low = tone ? *tone : SpellRoot(Mod12(bass), board.mode, board);
    name += '/';
    name += NoteName(low, naming);
  }
  return name;
}

std::string PitchClassListText(PitchClassSet set, int bass, KeyContext board, NoteNaming naming) {
  std::vector<SpelledNote> notes;
  // Goes upward from the bass: {0, 2, 7} over bass 7 is listed as 7, 0, 2.
  for (int i = 0; i < 12; ++i) {
    const int pitchClass = Mod12(bass + i);
    if (set >> pitchClass & 1u) notes.push_back(SpellRoot(pitchClass, board.mode, board));
  }
  return NoteListText(notes, naming);
}

std::string HeardChordName(const HeardChord& heard, KeyContext board, NoteNaming naming,
                           const ChordWords& words) {
  if (PitchClassCount(heard.pitchClasses) < 2) return {};
  if (heard.readings.empty())
    return PitchClassListText(heard.pitchClasses, heard.bass, board, naming);
  // ReadChord has sorted the readings, so the front one is the preferred name.
  return ReadingName(heard.readings.front(), heard.bass, board, naming, words);
}

std::string DegreeNumeral(int root, ChordList list, KeyContext board, ScaleKind scale) {
  static constexpr std::array<std::string_view, 7> Upper = {"I", "II", "III", "IV",
                                                            "V", "VI", "VII"};
  static constexpr std::array<std::string_view, 7> Lower = {"i", "ii", "iii", "iv",
                                                            "v", "vi", "vii"};
  const auto& steps = ScaleSteps[static_cast<std::size_t>(scale)];
  const int interval = Mod12(root - board.pitchClass);
  // The scale degree the root is, or lies a semitone above or below.
  int degree = -1;
  int accidental = 0;
  for (int n = 0; n < 7 && degree < 0; ++n) {
    if (steps[static_cast<std::size_t>(n)] - 1 == interval) degree = n;
  }
  if (degree < 0) {
    // Between two degrees the root's spelling in the key decides which one it alters.
    const SpelledNote spelled = SpellRoot(Mod12(root), ModeOf(list), board);
    const SpelledNote tonic = KeyTonic(board.pitchClass, board.mode);
    // The remainder is lifted into 0..6, so a root letter below the tonic's still counts upward: a
    // difference of -5 becomes 2.
    const int letterDegree =
        ((static_cast<int>(spelled.letter) - static_cast<int>(tonic.letter)) % 7 + 7) % 7;
    int flatOf = -1;
    int sharpOf = -1;
    for (int n = 0; n < 7; ++n) {
      const int step = steps[static_cast<std::size_t>(n)] - 1;
      // flatOf is the degree a semitone above the root, sharpOf the one a semitone below. In a
      // major scale interval 6 finds both: the fifth degree lowered and the fourth raised.
      if (Mod12(step - 1) == interval) flatOf = n;
      if (Mod12(step + 1) == interval) sharpOf = n;
    }
    // The spelling matters only when both neighbours exist: interval 6 in major becomes "bV" if
    // spelled with the fifth degree's letter, otherwise "#IV". With a single neighbour that one is
    // taken.
    if (flatOf >= 0 && (sharpOf < 0 || letterDegree == flatOf)) {
      degree = flatOf;
      accidental = -1;
    } else {
      degree = sharpOf;
      accidental = 1;
    }
  }
  // Reached with -1 when neither neighbour was found; the accidental set above is then dropped and
  // the text stays empty.
  if (degree < 0) return {};
  std::string text = accidental < 0 ? "b" : accidental > 0 ? "#" : "";
  // The case of the numeral follows the chord's list, not the scale: a type from the minor list on
  // the second degree gives "ii".
  const auto& numerals = list == ChordList::Major ? Upper : Lower;
  text += numerals[static_cast<std::size_t>(degree)];
  return text;
}

}  // namespace kiravo
