// Note, key and chord names in the three naming systems, and key-aware spelling.
#include "harmony/notation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "harmony/harmony.h"

namespace kiravo {
namespace {

// The mode taken from the scale kind fixes the tonic's spelling before any scale note is spelled.
// Pitch class 1 starts from Db for the major scale, but from C# for each of the four minor kinds,
// and the rest of the scale follows that tonic.
std::string ScaleText(int pitchClass, ScaleKind kind, NoteNaming naming) {
  return NoteListText(SpellScaleNotes(KeyTonic(pitchClass, ModeOf(kind)), kind), naming);
}

// The letter-based chord-type item without the blanks after its name.
std::string LetterChordName(ChordList list, int16_t type, const KeyRecord& key) {
  // The bounds-checked at() makes a wrong type fail the test with an exception. A negative type
  // becomes a huge index in the cast and is caught the same way.
  const std::string item = ChordTypeItems(list, key).at(static_cast<std::size_t>(type));
  // For an item of blanks only, find_last_not_of returns npos, and npos + 1 wraps to 0, so the
  // result is an empty string.
  return item.substr(0, item.find_last_not_of(' ') + 1);
}

// One expected row for a tonic and a scale kind. The four minor kinds of one tonic repeat its two
// names, because those depend on the mode alone, and differ only in the scale texts.
struct KeyRow {
  ScaleKind kind;
  // Semitones above C, 0 to 11. It also serves as the index into KeyTable, so it must stay in that
  // range.
  int pitchClass;
  // The bare key name. The test appends " dur" or " moll" to it to get the expected name of the
  // tonic chord. In German B is the key on 10 and H the key on 11.
  const char* german;
  const char* international;
  // Eight names joined by a comma and a blank, the last one repeating the tonic. The text is
  // compared whole, so the separators count as well.
  const char* germanScale;
  const char* internationalScale;
};

// Every key in every scale kind: its name, its tonic chord's name and its scale, in Deutsch and
// International. Flat keys (F, Bb, Eb, Ab, Db major; D, G, C, F, Bb, Eb minor) spell their black
// keys as flats; the key on F# is F# major, as the key list names it. White keys keep their names
// (F# major's seventh is F, C# harmonic minor's seventh C).
const std::vector<KeyRow> kKeys = {
    {ScaleKind::Major, 0, "C", "C", "C, D, E, F, G, A, H, C", "C, D, E, F, G, A, B, C"},
    {ScaleKind::Major, 1, "Des", "Db", "Des, Es, F, Ges, As, B, C, Des",
     "Db, Eb, F, Gb, Ab, Bb, C, Db"},
    {ScaleKind::Major, 2, "D", "D", "D, E, Fis, G, A, H, Cis, D", "D, E, F#, G, A, B, C#, D"},
    {ScaleKind::Major, 3, "Es", "Eb", "Es, F, G, As, B, C, D, Es", "Eb, F, G, Ab, Bb, C, D, Eb"},
    {ScaleKind::Major, 4, "E", "E", "E, Fis, Gis, A, H, Cis, Dis, E", "E, F#, G#, A, B, C#, D#, E"},
    {ScaleKind::Major, 5, "F", "F", "F, G, A, B, C, D, E, F", "F, G, A, Bb, C, D, E, F"},
    {ScaleKind::Major, 6, "Fis", "F#", "Fis, Gis, Ais, H, Cis, Dis, F, Fis",
     "F#, G#, A#, B, C#, D#, F, F#"},
    {ScaleKind::Major, 7, "G", "G", "G, A, H, C, D, E, Fis, G", "G, A, B, C, D, E, F#, G"},
    {ScaleKind::Major, 8, "As", "Ab", "As, B, C, Des, Es, F, G, As", "Ab, Bb, C, Db, Eb, F, G, Ab"},
    {ScaleKind::Major, 9, "A", "A", "A, H, Cis, D, E, Fis, Gis, A", "A, B, C#, D, E, F#, G#, A"},
    {ScaleKind::Major, 10, "B", "Bb", "B, C, D, Es, F, G, A, B", "Bb, C, D, Eb, F, G, A, Bb"},
    {ScaleKind::Major, 11, "H", "B", "H, Cis, Dis, E, Fis, Gis, Ais, H",
     "B, C#, D#, E, F#, G#, A#, B"},
    {ScaleKind::NaturalMinor, 0, "C", "C", "C, D, Es, F, G, As, B, C", "C, D, Eb, F, G, Ab, Bb, C"},
    {ScaleKind::NaturalMinor, 1, "Cis", "C#", "Cis, Dis, E, Fis, Gis, A, H, Cis",
     "C#, D#, E, F#, G#, A, B, C#"},
    {ScaleKind::NaturalMinor, 2, "D", "D", "D, E, F, G, A, B, C, D", "D, E, F, G, A, Bb, C, D"},
    {ScaleKind::NaturalMinor, 3, "Es", "Eb", "Es, F, Ges, As, B, H, Des, Es",
     "Eb, F, Gb, Ab, Bb, B, Db, Eb"},
    {ScaleKind::NaturalMinor, 4, "E", "E", "E, Fis, G, A, H, C, D, E", "E, F#, G, A, B, C, D, E"},
    {ScaleKind::NaturalMinor, 5, "F", "F", "F, G, As, B, C, Des, Es, F",
     "F, G, Ab, Bb, C, Db, Eb, F"},
    {ScaleKind::NaturalMinor, 6, "Fis", "F#", "Fis, Gis, A, H, Cis, D, E, Fis",
     "F#, G#, A, B, C#, D, E, F#"},
    {ScaleKind::NaturalMinor, 7, "G", "G", "G, A, B, C, D, Es, F, G", "G, A, Bb, C, D, Eb, F, G"},
    {ScaleKind::NaturalMinor, 8, "Gis", "G#", "Gis, Ais, H, Cis, Dis, E, Fis, Gis",
     "G#, A#, B, C#, D#, E, F#, G#"},
    {ScaleKind::NaturalMinor, 9, "A", "A", "A, H, C, D, E, F, G, A", "A, B, C, D, E, F, G, A"},
    {ScaleKind::NaturalMinor, 10, "B", "Bb", "B, C, Des, Es, F, Ges, As, B",
     "Bb, C, Db, Eb, F, Gb, Ab, Bb"},
    {ScaleKind::NaturalMinor, 11, "H", "B", "H, Cis, D, E, Fis, G, A, H",
     "B, C#, D, E, F#, G, A, B"},
    {ScaleKind::HarmonicMinor, 0, "C", "C", "C, D, Es, F, G, As, H, C", "C, D, Eb, F, G, Ab, B, C"},
    {ScaleKind::HarmonicMinor, 1, "Cis", "C#", "Cis, Dis, E, Fis, Gis, A, C, Cis",
     "C#, D#, E, F#, G#, A, C, C#"},
    {ScaleKind::HarmonicMinor, 2, "D", "D", "D, E, F, G, A, B, Cis, D", "D, E, F, G, A, Bb, C#, D"},
    {ScaleKind::HarmonicMinor, 3, "Es", "Eb", "Es, F, Ges, As, B, H, D, Es",
     "Eb, F, Gb, Ab, Bb, B, D, Eb"},
    {ScaleKind::HarmonicMinor, 4, "E", "E", "E, Fis, G, A, H, C, Dis, E",
     "E, F#, G, A, B, C, D#, E"},
    {ScaleKind::HarmonicMinor, 5, "F", "F", "F, G, As, B, C, Des, E, F",
     "F, G, Ab, Bb, C, Db, E, F"},
    {ScaleKind::HarmonicMinor, 6, "Fis", "F#", "Fis, Gis, A, H, Cis, D, F, Fis",
     "F#, G#, A, B, C#, D, F, F#"},
    {ScaleKind::HarmonicMinor, 7, "G", "G", "G, A, B, C, D, Es, Fis, G",
     "G, A, Bb, C, D, Eb, F#, G"},
    {ScaleKind::HarmonicMinor, 8, "Gis", "G#", "Gis, Ais, H, Cis, Dis, E, G, Gis",
     "G#, A#, B, C#, D#, E, G, G#"},
    {ScaleKind::HarmonicMinor, 9, "A", "A", "A, H, C, D, E, F, Gis, A", "A, B, C, D, E, F, G#, A"},
    {ScaleKind::HarmonicMinor, 10, "B", "Bb", "B, C, Des, Es, F, Ges, A, B",
     "Bb, C, Db, Eb, F, Gb, A, Bb"},
    {ScaleKind::HarmonicMinor, 11, "H", "B", "H, Cis, D, E, Fis, G, Ais, H",
     "B, C#, D, E, F#, G, A#, B"},
    {ScaleKind::MelodicMinorUp, 0, "C", "C", "C, D, Es, F, G, A, H, C", "C, D, Eb, F, G, A, B, C"},
    {ScaleKind::MelodicMinorUp, 1, "Cis", "C#", "Cis, Dis, E, Fis, Gis, Ais, C, Cis",
     "C#, D#, E, F#, G#, A#, C, C#"},
    {ScaleKind::MelodicMinorUp, 2, "D", "D", "D, E, F, G, A, H, Cis, D", "D, E, F, G, A, B, C#, D"},
    {ScaleKind::MelodicMinorUp, 3, "Es", "Eb", "Es, F, Ges, As, B, C, D, Es",
     "Eb, F, Gb, Ab, Bb, C, D, Eb"},
    {ScaleKind::MelodicMinorUp, 4, "E", "E", "E, Fis, G, A, H, Cis, Dis, E",
     "E, F#, G, A, B, C#, D#, E"},
    {ScaleKind::MelodicMinorUp, 5, "F", "F", "F, G, As, B, C, D, E, F", "F, G, Ab, Bb, C, D, E, F"},
    {ScaleKind::MelodicMinorUp, 6, "Fis", "F#", "Fis, Gis, A, H, Cis, Dis, F, Fis",
     "F#, G#, A, B, C#, D#, F, F#"},
    {ScaleKind::MelodicMinorUp, 7, "G", "G", "G, A, B, C, D, E, Fis, G",
     "G, A, Bb, C, D, E, F#, G"},
    {ScaleKind::MelodicMinorUp, 8, "Gis", "G#", "Gis, Ais, H, Cis, Dis, F, G, Gis",
     "G#, A#, B, C#, D#, F, G, G#"},
    {ScaleKind::MelodicMinorUp, 9, "A", "A", "A, H, C, D, E, Fis, Gis, A",
     "A, B, C, D, E, F#, G#, A"},
    {ScaleKind::MelodicMinorUp, 10, "B", "Bb", "B, C, Des, Es, F, G, A, B",
     "Bb, C, Db, Eb, F, G, A, Bb"},
    {ScaleKind::MelodicMinorUp, 11, "H", "B", "H, Cis, D, E, Fis, Gis, Ais, H",
     "B, C#, D, E, F#, G#, A#, B"},
    {ScaleKind::MelodicMinorDown, 0, "C", "C", "C, D, Es, F, G, As, B, C",
     "C, D, Eb, F, G, Ab, Bb, C"},
    {ScaleKind::MelodicMinorDown, 1, "Cis", "C#", "Cis, Dis, E, Fis, Gis, A, H, Cis",
     "C#, D#, E, F#, G#, A, B, C#"},
    {ScaleKind::MelodicMinorDown, 2, "D", "D", "D, E, F, G, A, B, C, D", "D, E, F, G, A, Bb, C, D"},
    {ScaleKind::MelodicMinorDown, 3, "Es", "Eb", "Es, F, Ges, As, B, H, Des, Es",
     "Eb, F, Gb, Ab, Bb, B, Db, Eb"},
    {ScaleKind::MelodicMinorDown, 4, "E", "E", "E, Fis, G, A, H, C, D, E",
     "E, F#, G, A, B, C, D, E"},
    {ScaleKind::MelodicMinorDown, 5, "F", "F", "F, G, As, B, C, Des, Es, F",
     "F, G, Ab, Bb, C, Db, Eb, F"},
    {ScaleKind::MelodicMinorDown, 6, "Fis", "F#", "Fis, Gis, A, H, Cis, D, E, Fis",
     "F#, G#, A, B, C#, D, E, F#"},
    {ScaleKind::MelodicMinorDown, 7, "G", "G", "G, A, B, C, D, Es, F, G",
     "G, A, Bb, C, D, Eb, F, G"},
    {ScaleKind::MelodicMinorDown, 8, "Gis", "G#", "Gis, Ais, H, Cis, Dis, E, Fis, Gis",
     "G#, A#, B, C#, D#, E, F#, G#"},
    {ScaleKind::MelodicMinorDown, 9, "A", "A", "A, H, C, D, E, F, G, A", "A, B, C, D, E, F, G, A"},
    {ScaleKind::MelodicMinorDown, 10, "B", "Bb", "B, C, Des, Es, F, Ges, As, B",
     "Bb, C, Db, Eb, F, Gb, Ab, Bb"},
    {ScaleKind::MelodicMinorDown, 11, "H", "B", "H, Cis, D, E, Fis, G, A, H",
     "B, C#, D, E, F#, G, A, B"},
};

// Each row is checked twice over: against its literal texts in the two spelled systems, and
// against the letter-based functions in the default system.
TEST(Notation, EveryKeyAndScaleKindInEveryNamingSystem) {
  // Twelve tonics times five scale kinds. The loop below can't notice a row that was left out, so
  // the count is checked first.
  ASSERT_EQ(kKeys.size(), 60u);
  for (const KeyRow& row : kKeys) {
    const KeyMode mode = ModeOf(row.kind);
    // The chord lists know only major and minor, so all four minor scale kinds use the minor list.
    // Type 0 is the plain triad in both lists.
    const ChordList list = mode == KeyMode::Major ? ChordList::Major : ChordList::Minor;
    // The leading blank belongs to the suffix. As a std::string it also makes the later row.german
    // + triad a string concatenation, since two plain character pointers could not be added.
    const std::string triad = mode == KeyMode::Major ? " dur" : " moll";
    const SpelledNote tonic = KeyTonic(row.pitchClass, mode);
    const KeyRecord& record = KeyTable[static_cast<std::size_t>(row.pitchClass)];
    // The mode alone would not tell the four minor rows of a tonic apart in a failure message, so
    // the number of the scale kind is added.
    SCOPED_TRACE(std::string(row.international) + triad + ", scale kind " +
                 std::to_string(static_cast<int>(row.kind)));

    EXPECT_EQ(KeyName(row.pitchClass, mode, NoteNaming::German), row.german);
    EXPECT_EQ(KeyName(row.pitchClass, mode, NoteNaming::International), row.international);
    EXPECT_EQ(ChordName(tonic, list, 0, NoteNaming::German), row.german + triad);
    EXPECT_EQ(ChordName(tonic, list, 0, NoteNaming::International), row.international + triad);
    EXPECT_EQ(ScaleText(row.pitchClass, row.kind, NoteNaming::German), row.germanScale);
    EXPECT_EQ(ScaleText(row.pitchClass, row.kind, NoteNaming::International),
              row.internationalScale);

    // The default system shows exactly the letter-based names.
    const std::string letter(1, record.root);
    // A note letter stands for a semitone: lower case is the natural note, upper case its sharp.
    // So the key on 1 shows as C# here even in major, where its tonic is spelled Db.
    EXPECT_EQ(KeyName(row.pitchClass, mode, NoteNaming::Sharps), LettersToDisplay(letter));
    // ChordName returns the name without trailing blanks while the list items carry them, hence
    // the trimmed item on the right.
    EXPECT_EQ(ChordName(tonic, list, 0, NoteNaming::Sharps), LetterChordName(list, 0, record));
    EXPECT_EQ(ScaleText(row.pitchClass, row.kind, NoteNaming::Sharps),
              LettersToDisplay(SpellScale(row.kind, record)));
  }
}

// The position in each list is the pitch class, so the order matters as much as the names. The
// extra parentheses around Names{...} keep the macro from splitting its arguments at the commas
// inside the braces.
TEST(Notation, KeyListsPerSystemAndMode) {
  using Names = std::array<std::string, 12>;
  EXPECT_EQ(KeyNames(KeyMode::Major, NoteNaming::Sharps),
            (Names{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"}));
  // The mode makes no difference in the default system, because it names every black key as a
  // sharp.
  EXPECT_EQ(KeyNames(KeyMode::Minor, NoteNaming::Sharps),
            KeyNames(KeyMode::Major, NoteNaming::Sharps));
  EXPECT_EQ(KeyNames(KeyMode::Major, NoteNaming::German),
            (Names{"C", "Des", "D", "Es", "E", "F", "Fis", "G", "As", "A", "B", "H"}));
  // Minor differs from major at two positions only: 1 is Cis instead of Des, and 8 is Gis instead
  // of As. Es, Fis and B stay the same in both modes.
  EXPECT_EQ(KeyNames(KeyMode::Minor, NoteNaming::German),
            (Names{"C", "Cis", "D", "Es", "E", "F", "Fis", "G", "Gis", "A", "B", "H"}));
  EXPECT_EQ(KeyNames(KeyMode::Major, NoteNaming::International),
            (Names{"C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"}));
  EXPECT_EQ(KeyNames(KeyMode::Minor, NoteNaming::International),
            (Names{"C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B"}));
}

// A signature is a signed count: negative for flats, positive for sharps, 0 for neither. F major
// is -1 and B major is 5.
TEST(Notation, SignaturesOfTheFlatKeys) {
  const std::vector<int> flatMajor = {5, 10, 3, 8, 1};  // F, Bb, Eb, Ab, Db
  const std::vector<int> flatMinor = {2, 7, 0, 5, 10, 3};  // D, G, C, F, Bb, Eb
  for (int pc = 0; pc < 12; ++pc) {
    const bool majorFlat = std::find(flatMajor.begin(), flatMajor.end(), pc) != flatMajor.end();
    const bool minorFlat = std::find(flatMinor.begin(), flatMinor.end(), pc) != flatMinor.end();
    // Comparing two booleans tests both directions at once: the listed keys must be negative, and
    // all others, C major with its 0 included, must not be.
    EXPECT_EQ(KeySignature(pc, KeyMode::Major) < 0, majorFlat) << pc;
    EXPECT_EQ(KeySignature(pc, KeyMode::Minor) < 0, minorFlat) << pc;
    // A minor key has the signature of its relative major, but for Eb minor beside F# major.
    if (pc != 3) {
      // The relative major lies three semitones up. For A minor, pc + 3 is 12, which has to fold
      // to C major and give 0, so this line also relies on pitch classes above 11 being accepted.
      EXPECT_EQ(KeySignature(pc, KeyMode::Minor), KeySignature(pc + 3, KeyMode::Major)) << pc;
    }
  }
  EXPECT_EQ(KeySignature(6, KeyMode::Major), 6);   // F# major, not Gb
  // Together with the line above, this is why the loop skips pitch class 3: its relative major is
  // the key on 6, which counts six sharps, while Eb minor counts six flats.
  EXPECT_EQ(KeySignature(3, KeyMode::Minor), -6);  // Eb minor, not D#
  EXPECT_EQ(KeySignature(11, KeyMode::Major), 5);
  // In C++ -1 % 12 is -1, so a plain remainder would not be enough. The fold has to turn -1 into
  // 11, which is B major with five sharps.
  EXPECT_EQ(KeySignature(-1, KeyMode::Major), 5);  // pitch classes fold modulo 12
}

// One chord on a board in a given key, with the full text expected in the two spelled systems. The
// same root can appear with different spellings, since the board's key decides between them.
struct ChordRow {
  const char* context;  // how the chord comes to the board
  // The key the board is in, not the key of the chord. It influences only how the root is spelled.
  KeyContext board;
  // The root as a pitch class from 0 to 11, not yet spelled. It also indexes KeyTable directly.
  int root;
  ChordList list;
  // Position in the chosen list, so the same number means different chords: type 1 in the minor
  // list is m6, and type 4 there is m7/b5.
  int16_t type;
  // Chord name, colon and the tones from the root up. White keys keep their plain names here too,
  // so the third of Cis dur is written F and not Eis.
  const char* german;
  const char* international;
};

// Chords of the board spelled in their own key, the root by the key nearest to the board's.
const std::vector<ChordRow> kChords = {
    {"S of F major",
     {5, KeyMode::Major},
     10,
     ChordList::Major,
     0,
     "B dur: B, D, F",
     "Bb dur: Bb, D, F"},
    {"SS of C major",
     {0, KeyMode::Major},
     10,
     ChordList::Major,
     0,
     "B dur: B, D, F",
     "Bb dur: Bb, D, F"},
    {"S(m-p) of C major",
     {0, KeyMode::Major},
     8,
     ChordList::Major,
     0,
     "As dur: As, C, Es",
     "Ab dur: Ab, C, Eb"},
    {"DD of E major",
     {4, KeyMode::Major},
     6,
     ChordList::Major,
     0,
     "Fis dur: Fis, Ais, Cis",
     "F# dur: F#, A#, C#"},
    {"DD of B major",
     {11, KeyMode::Major},
     1,
     ChordList::Major,
     0,
     "Cis dur: Cis, F, Gis",
     "C# dur: C#, F, G#"},
    {"S of Db major",
     {1, KeyMode::Major},
     6,
     ChordList::Major,
     0,
     "Ges dur: Ges, B, Des",
     "Gb dur: Gb, Bb, Db"},
    {"F#/Gb major on a C major board, equally near both ways",
     {0, KeyMode::Major},
     6,
     ChordList::Major,
     0,
     "Fis dur: Fis, Ais, Cis",
     "F# dur: F#, A#, C#"},
    {"D#/Eb minor on an A minor board",
     {9, KeyMode::Minor},
     3,
     ChordList::Minor,
     0,
     "Es moll: Es, Ges, B",
     "Eb moll: Eb, Gb, Bb"},
    {"Tp of E major",
     {4, KeyMode::Major},
     1,
     ChordList::Minor,
     0,
     "Cis moll: Cis, E, Gis",
     "C# moll: C#, E, G#"},
    {"D of D minor",
     {2, KeyMode::Minor},
     9,
     ChordList::Major,
     0,
     "A dur: A, Cis, E",
     "A dur: A, C#, E"},
    {"m7/b5 on A",
     {9, KeyMode::Minor},
     9,
     ChordList::Minor,
     4,
     "A m7/b5: A, C, Es, G",
     "A m7/b5: A, C, Eb, G"},
    {"mmaj7 on A",
     {9, KeyMode::Minor},
     9,
     ChordList::Minor,
     6,
     "A mmaj7: A, C, E, Gis",
     "A mmaj7: A, C, E, G#"},
    {"m6 on D",
     {2, KeyMode::Minor},
     2,
     ChordList::Minor,
     1,
     "D m6: D, F, A, H",
     "D m6: D, F, A, B"},
    {"maj7/#5 on F",
     {5, KeyMode::Major},
     5,
     ChordList::Major,
     7,
     "F maj7/#5: F, A, Cis, E",
     "F maj7/#5: F, A, C#, E"},
    {"maj7/#11 on C",
     {0, KeyMode::Major},
     0,
     ChordList::Major,
     9,
     "C maj7/#11: C, E, H, Fis",
     "C maj7/#11: C, E, B, F#"},
    {"maj7/9/13 on Bb",
     {10, KeyMode::Major},
     10,
     ChordList::Major,
     11,
     "B maj7/9/13: B, D, F, A, C, G",
     "Bb maj7/9/13: Bb, D, F, A, C, G"},
    {"S of F# major (a white root keeps its name)",
     {6, KeyMode::Major},
     11,
     ChordList::Major,
     0,
     "H dur: H, Dis, Fis",
     "B dur: B, D#, F#"},
    {"tonic of Eb minor",
     {3, KeyMode::Minor},
     3,
     ChordList::Minor,
     0,
     "Es moll: Es, Ges, B",
     "Eb moll: Eb, Gb, Bb"},
};

// The root is spelled first, and the chord tones then follow from that root without looking at the
// board again.
TEST(Notation, ChordsSpelledInTheirKey) {
  for (const ChordRow& row : kChords) {
    SCOPED_TRACE(row.context);
    // The mode comes from the chord's list, not from the board: A dur on a D minor board is looked
    // up as a major key. Pitch class 6 as major could be F# (6 sharps) or Gb (6 flats). On Db
    // major (5 flats) Gb is 1 step away and F# 11, so Gb wins. On C major both are 6 away, and the
    // result is F#, the name in the key list.
    const SpelledNote root = SpellRoot(row.root, ModeOf(row.list), row.board);
    const std::vector<SpelledNote> notes = SpellChordNotes(root, row.list, row.type);
    // The rows hold character pointers, but ChordText is compared as a std::string, so the
    // characters are compared and not the addresses.
    for (auto [naming, expected] : {std::pair{NoteNaming::German, row.german},
                                    std::pair{NoteNaming::International, row.international}}) {
      EXPECT_EQ(ChordText(root, row.list, row.type, naming), expected);
    }
    // Whatever the spelling, the default system keeps the letter-based sharp names.
    const KeyRecord& record = KeyTable[static_cast<std::size_t>(row.root)];
    // The notes passed in may be spelled with flats. Gb, Bb, Db must still come out as F#, A#, C#,
    // exactly as the letters of the record give them.
    EXPECT_EQ(NoteListText(notes, NoteNaming::Sharps),
              LettersToDisplay(SpellChord(row.list, row.type, record)));
  }
}

// Spelling changes only names: every spelled chord and scale has the letters' pitches.
TEST(Notation, SpellingKeepsThePitches) {
  // Runs through every root on every board key in both modes, with all types of both chord lists,
  // so no combination depends on the hand-written rows above.
  for (int pc = 0; pc < 12; ++pc) {
    const KeyRecord& record = KeyTable[static_cast<std::size_t>(pc)];
    for (int boardPc = 0; boardPc < 12; ++boardPc) {
      for (KeyMode boardMode : {KeyMode::Major, KeyMode::Minor}) {
        for (ChordList list : {ChordList::Major, ChordList::Minor}) {
          const SpelledNote root = SpellRoot(pc, ModeOf(list), {boardPc, boardMode});
          // The chord tones are built on this root, so a wrong one would make every check below
          // fail. The assertion stops the test at the cause.
          ASSERT_EQ(PitchClassOf(root), pc);
          for (int16_t type = 0; type < static_cast<int16_t>(ChordTypeCountOf(list)); ++type) {
            const std::string letters = SpellChord(list, type, record);
            const std::vector<SpelledNote> notes = SpellChordNotes(root, list, type);
            // Must be an assertion, because the loop below uses one index for both sequences.
            ASSERT_EQ(notes.size(), letters.size());
            for (std::size_t i = 0; i < notes.size(); ++i) {
              // NoteLetters turns the pitch class back into a note letter, which drops the
              // spelling: Db and C# both give the letter of semitone 1.
              EXPECT_EQ(NoteLetters[static_cast<std::size_t>(PitchClassOf(notes[i]))], letters[i]);
              // Chords never need double flats or double sharps, since white keys keep their plain
              // names. NoteName can still print doubles.
              EXPECT_GE(notes[i].accidental, -1);
              EXPECT_LE(notes[i].accidental, 1);
            }
          }
        }
      }
    }
    for (std::size_t position = 0; position < ScaleKindCount; ++position) {
      // The result is dereferenced without a test, so position has to stay below ScaleKindCount.
      const ScaleKind kind = *ScaleKindAt(static_cast<int>(position));
      const std::string letters = SpellScale(kind, record);
      const std::vector<SpelledNote> notes = SpellScaleNotes(KeyTonic(pc, ModeOf(kind)), kind);
      // Seven steps plus the tonic repeated on top. The fixed bound of 8 in the next loop depends
      // on this assertion.
      ASSERT_EQ(notes.size(), 8u);
      for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(NoteLetters[static_cast<std::size_t>(PitchClassOf(notes[i]))], letters[i]);
      }
    }
  }
}

// Compares whole items, trailing blanks included, so ChordTypeItemText can replace the
// letter-based items in the default system without changing a single character.
TEST(Notation, ChordTypeItemsOfTheDefaultSystemAreTheLetterBasedItems) {
  for (int pc = 0; pc < 12; ++pc) {
    const KeyRecord& record = KeyTable[static_cast<std::size_t>(pc)];
    for (ChordList list : {ChordList::Major, ChordList::Minor}) {
      const auto items = ChordTypeItems(list, record);
      // The loop takes its bound from the items, so a list that came out too short would pass
      // unnoticed without this count.
      ASSERT_EQ(items.size(), ChordTypeCountOf(list));
      for (int16_t type = 0; type < static_cast<int16_t>(items.size()); ++type) {
        EXPECT_EQ(ChordTypeItemText(KeyTonic(pc, ModeOf(list)), list, type, NoteNaming::Sharps),
                  items[static_cast<std::size_t>(type)]);
      }
    }
  }
  // An accidental of -1 lowers the letter by a semitone. This B flat is written just B in German,
  // which makes it a good probe for mixed-up systems.
  const SpelledNote bFlat{Letter::B, -1};
  // The item keeps 28 blanks after the name, 33 characters in all.
  EXPECT_EQ(ChordTypeItemText(bFlat, ChordList::Major, 0, NoteNaming::German),
            "B dur" + std::string(28, ' '));
  // The counts are the first invalid types, one past the last entry, so they catch an off-by-one
  // in the range check. Together with the -1 below, both ends are covered: a type out of range
  // gives an empty text or list, not an exception.
  const auto majorEnd = static_cast<int16_t>(MajorChordTypeCount);
  const auto minorEnd = static_cast<int16_t>(MinorChordTypeCount);
  EXPECT_EQ(ChordTypeItemText(bFlat, ChordList::Major, majorEnd, NoteNaming::German), "");
  EXPECT_EQ(ChordName(bFlat, ChordList::Minor, -1, NoteNaming::German), "");
  EXPECT_EQ(ChordText(bFlat, ChordList::Minor, minorEnd, NoteNaming::German), "");
  EXPECT_TRUE(SpellChordNotes(bFlat, ChordList::Minor, minorEnd).empty());
  // The same rule holds for scales: a value that is none of the scale kinds gives an empty list.
  EXPECT_TRUE(SpellScaleNotes(bFlat, static_cast<ScaleKind>(5)).empty());
}

// The default system names the sounding key, while the other two name the spelling. Db and C# are
// both C# in Sharps, but Des and Cis in German.
TEST(Notation, NamesOfSpelledNotes) {
  struct Case {
    SpelledNote note;
    const char* sharps;
    const char* german;
    const char* international;
  };
  // German has the irregular cases: E and A flat are Es and As, B flat is B, and B double flat is
  // Heses, built on H. In Sharps a double accidental moves to another letter: F raised by 2 is G,
  // and B lowered by 2 is A.
  const std::vector<Case> cases = {
      {{Letter::C, 0}, "C", "C", "C"},        {{Letter::C, 1}, "C#", "Cis", "C#"},
      {{Letter::D, -1}, "C#", "Des", "Db"},   {{Letter::E, -1}, "D#", "Es", "Eb"},
      {{Letter::A, -1}, "G#", "As", "Ab"},    {{Letter::B, -1}, "A#", "B", "Bb"},
      {{Letter::B, 0}, "B", "H", "B"},        {{Letter::A, 1}, "A#", "Ais", "A#"},
      {{Letter::G, -1}, "F#", "Ges", "Gb"},   {{Letter::F, 1}, "F#", "Fis", "F#"},
      {{Letter::B, -2}, "A", "Heses", "Bbb"}, {{Letter::F, 2}, "G", "Fisis", "F##"},
      {{Letter::E, -2}, "D", "Eses", "Ebb"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NoteName(c.note, NoteNaming::Sharps), c.sharps);
    EXPECT_EQ(NoteName(c.note, NoteNaming::German), c.german);
    EXPECT_EQ(NoteName(c.note, NoteNaming::International), c.international);
  }
}

// The reverse of naming: a text and its system give a pitch class, and -1 means the text is no
// name in that system.
TEST(Notation, PitchClassOfNames) {
  struct Case {
    const char* name;
    NoteNaming naming;
    int pitchClass;
  };
  // The first letter may be in either case. Each system accepts only its own forms, so Bb fails in
  // Sharps, C# and Bes fail in German, and a trailing blank fails as well. Cb is one below 0 and
  // wraps to 11.
  const std::vector<Case> cases = {
      {"C#", NoteNaming::Sharps, 1},         {"a#", NoteNaming::Sharps, 10},
      {"B", NoteNaming::Sharps, 11},         {"Bb", NoteNaming::Sharps, -1},
      {"H", NoteNaming::Sharps, -1},         {"B", NoteNaming::German, 10},
      {"H", NoteNaming::German, 11},         {"Es", NoteNaming::German, 3},
      {"as", NoteNaming::German, 8},         {"Fis", NoteNaming::German, 6},
      {"Ges", NoteNaming::German, 6},        {"Des", NoteNaming::German, 1},
      {"C#", NoteNaming::German, -1},        {"Bes", NoteNaming::German, -1},
      {"Ds", NoteNaming::German, -1},        {"Bb", NoteNaming::International, 10},
      {"B", NoteNaming::International, 11},  {"eb", NoteNaming::International, 3},
      {"Cb", NoteNaming::International, 11}, {"", NoteNaming::German, -1},
      {"X", NoteNaming::International, -1},  {"C# ", NoteNaming::International, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PitchClassOfName(c.name, c.naming), c.pitchClass)
        << c.name << " in system " << static_cast<int>(c.naming);
  }
  // Every key name reads back as its key, so a caption leads to its key in any system.
  for (NoteNaming naming : {NoteNaming::Sharps, NoteNaming::German, NoteNaming::International}) {
    for (KeyMode mode : {KeyMode::Major, KeyMode::Minor}) {
      for (int pc = 0; pc < 12; ++pc) {
        // Both calls must use the same system, because B reads back as 10 in German and as 11 in
        // the other two.
        EXPECT_EQ(PitchClassOfName(KeyName(pc, mode, naming), naming), pc);
      }
    }
  }
}

// ChordText lists the chord's own tones with commas. SoundingChordText lists the notes given to it
// with blanks between them.
TEST(Notation, InformationLineWhileAChordSounds) {
  const SpelledNote c{Letter::C, 0};
  const SpelledNote a{Letter::A, 0};
  EXPECT_EQ(ChordText(c, ChordList::Major, 0, NoteNaming::Sharps), "C dur: C, E, G");
  // The sounding notes are semitone numbers in which multiples of 12 are C: 60, 64 and 67 leave 0,
  // 4 and 7, which are C, E and G.
  EXPECT_EQ(SoundingChordText(c, ChordList::Major, 0, std::vector<int16_t>{60, 64, 67},
                              NoteNaming::Sharps),
            "C dur: C E G");
  // The notes in the order they sound, each named as its chord tone.
  EXPECT_EQ(SoundingChordText(c, ChordList::Major, 0, std::vector<int16_t>{64, 67, 72},
                              NoteNaming::German),
            "C dur: E G C");
  // The notes are 63, 67, 69 and 72. Here 63 leaves 3, the flat fifth of A m7/b5, so it is written
  // Eb and not D#. The root is not moved to the front.
  EXPECT_EQ(SoundingChordText(a, ChordList::Minor, 4, std::vector<int16_t>{63, 67, 69, 72},
                              NoteNaming::International),
            "A m7/b5: Eb G A C");
  // With nothing sounding, the colon disappears along with the note list.
  EXPECT_EQ(SoundingChordText(c, ChordList::Major, 0, std::vector<int16_t>{}, NoteNaming::German),
            "C dur");
  // An invalid type gives an empty line even though a note is sounding.
  EXPECT_EQ(SoundingChordText(c, ChordList::Major, static_cast<int16_t>(MajorChordTypeCount),
                              std::vector<int16_t>{60}, NoteNaming::German),
            "");
}

// The plain triads' names are words of the interface's language; the other types are symbols.
TEST(Notation, ChordWordsNameThePlainTriads) {
  // The word for major comes first, then the one for minor. They replace "dur" and "moll" only.
  const ChordWords english{"major", "minor"};
  const SpelledNote bFlat{Letter::B, -1};
  EXPECT_EQ(ChordName(bFlat, ChordList::Major, 0, NoteNaming::International, english), "Bb major");
  // This is B flat minor: the note name follows the naming system and the word follows the
  // language, independently of each other.
  EXPECT_EQ(ChordName(bFlat, ChordList::Minor, 0, NoteNaming::German, english), "B minor");
  // Type 1 has a symbol for its name, so the words passed in leave it unchanged.
  EXPECT_EQ(ChordName(bFlat, ChordList::Minor, 1, NoteNaming::German, english), "B m6");
  // Still 28 blanks, although the word is two letters longer than "dur". The item grows to 35
  // characters instead of being filled up to a fixed width.
  EXPECT_EQ(ChordTypeItemText(bFlat, ChordList::Major, 0, NoteNaming::German, english),
            "B major" + std::string(28, ' '));
  EXPECT_EQ(ChordText(bFlat, ChordList::Major, 0, NoteNaming::German, english), "B major: B, D, F");
  EXPECT_EQ(SoundingChordText(bFlat, ChordList::Major, 0, std::vector<int16_t>{62, 65, 70},
                              NoteNaming::German, english),
            "B major: D F B");
  // The default words are the catalogue's own.
  for (ChordList list : {ChordList::Major, ChordList::Minor}) {
    // Leaves out the words argument, so the defaults have to reproduce item 0 of each list.
    // KeyTable[10] is the record of the same pitch as the B flat above.
    EXPECT_EQ(ChordTypeItemText(bFlat, list, 0, NoteNaming::Sharps),
              ChordTypeItems(list, KeyTable[10])[0]);
  }
}

}  // namespace
}  // namespace kiravo
