// Voicings on MIDI note numbers: inversions, Weite Lage, the nearest inversion, the picture's
// range.
#include "harmony/voicing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "harmony/harmony.h"

namespace kiravo {
namespace {

using Notes = std::vector<int16_t>;

// Checks voicing in layers: first whole results of VoiceChord from tables, then its parts (menu
// rules, distance, fitting, picture marks), and last a sweep over every chord that relies on
// properties instead of listed notes. The tables share these two C chords and a picture that
// starts at note 60. Expected notes are absolute MIDI numbers, so a result in the wrong octave
// fails even when its letters are right.
const Notes CMajor = {60, 64, 67};
const Notes CMaj7 = {60, 64, 67, 71};
// The lowest note of the picture, 12 * 5. The picture spans two octaves, so with this bottom it
// holds 60 to 83.
constexpr int Octave5 = 60;

// One call of VoiceChord and its result. Only the rows for Voicing::Nearest fill previous; the
// text in what names the row when it fails.
struct Case {
  const char* what;
  Notes chord;
  Voicing voicing;
  Notes previous;
  Notes expected;
};

TEST(Voicing, ChordVoicingAndPreviousChordGiveTheNotes) {
  // Worked rows: the add9 with its ninth 74 in the bass and the other tones above it is 74 76 79
  // 84; 84 lies past 83, so the whole chord drops an octave to 62 64 67 72. For F after C, 60 65
  // 69 costs 0 + 1 + 2 = 3, while 65 69 72 costs 15. After the lone 66, both 60 64 67 and 64 67 72
  // cost 9, which is the tie the row settles.
  const std::vector<Case> cases = {
      {"Grundstellung keeps the notes", CMajor, Voicing::RootPosition, {}, CMajor},
      {"Grundstellung keeps step order", {60, 67, 64}, Voicing::RootPosition, {}, {60, 67, 64}},
      {"triad, 1. Umkehrung", CMajor, Voicing::FirstInversion, {}, {64, 67, 72}},
      {"triad, 2. Umkehrung", CMajor, Voicing::SecondInversion, {}, {67, 72, 76}},
      {"triad, 3. Umkehrung plays Grundstellung", CMajor, Voicing::ThirdInversion, {}, CMajor},
      {"triad, Weite Lage", CMajor, Voicing::Open, {}, {60, 67, 76}},
      {"maj7, 1. Umkehrung", CMaj7, Voicing::FirstInversion, {}, {64, 67, 71, 72}},
      {"maj7, 2. Umkehrung", CMaj7, Voicing::SecondInversion, {}, {67, 71, 72, 76}},
      {"maj7, 3. Umkehrung", CMaj7, Voicing::ThirdInversion, {}, {71, 72, 76, 79}},
      {"maj7, Weite Lage (drop 2 with the root in the bass)",
       CMaj7,
       Voicing::Open,
       {},
       {60, 67, 71, 76}},
      {"add9, 3. Umkehrung: the ninth in the bass, moved down into the picture",
       {60, 64, 67, 74},
       Voicing::ThirdInversion,
       {},
       {62, 64, 67, 72}},
      {"B major, 2. Umkehrung moved down an octave",
       {71, 75, 78},
       Voicing::SecondInversion,
       {},
       {66, 71, 75}},
      {"A major, Weite Lage too wide for the picture keeps its bass",
       {69, 73, 76},
       Voicing::Open,
       {},
       {69, 73, 76}},
      {"nearest without a chord before: Grundstellung", CMajor, Voicing::Nearest, {}, CMajor},
      {"nearest to itself", CMajor, Voicing::Nearest, CMajor, CMajor},
      {"F after C: C F A", {65, 69, 72}, Voicing::Nearest, CMajor, {60, 65, 69}},
      {"G after C: D G B (B D G would leave the picture)",
       {67, 71, 74},
       Voicing::Nearest,
       CMajor,
       {62, 67, 71}},
      {"C after a lone F#: Grundstellung and 1. Umkehrung tie, the lower wins",
       CMajor,
       Voicing::Nearest,
       {66},
       CMajor},
      {"F triad after Cmaj7: four voices onto three",
       {65, 69, 72},
       Voicing::Nearest,
       CMaj7,
       {60, 65, 69}},
      {"G7 after C: D F G B, three voices onto four",
       {67, 71, 74, 77},
       Voicing::Nearest,
       CMajor,
       {62, 65, 67, 71}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VoiceChord(c.chord, c.voicing, c.previous, Octave5), c.expected) << c.what;
  }
}

TEST(Voicing, MenuEntriesForChordSizes) {
  // fewestNotes is the smallest chord size for which the menu entry applies; 0 means it applies
  // even to an empty chord.
  struct Row {
    Voicing voicing;
    std::size_t fewestNotes;
  };
  const std::vector<Row> rows = {
      {Voicing::RootPosition, 0},   {Voicing::FirstInversion, 2}, {Voicing::SecondInversion, 3},
      {Voicing::ThirdInversion, 4}, {Voicing::Open, 3},           {Voicing::Nearest, 0}};
  // Ties the table to the menu: an entry added to VoicingItems fails here until it gets a row.
  ASSERT_EQ(rows.size(), VoicingItems.size());
  for (const Row& row : rows) {
    // Sizes 0 to 6 lie on both sides of every threshold in the table, the highest being 4.
    for (std::size_t n = 0; n <= 6; ++n) {
      EXPECT_EQ(VoicingApplies(row.voicing, n), n >= row.fewestNotes)
          << VoicingItems[static_cast<std::size_t>(row.voicing)] << ", " << n << " notes";
      // An entry that does not apply falls back to root position, so a third inversion asked of
      // three notes plays as RootPosition.
      EXPECT_EQ(EffectiveVoicing(row.voicing, n),
                n >= row.fewestNotes ? row.voicing : Voicing::RootPosition);
    }
  }
}

TEST(Voicing, VoiceLeadingDistance) {
  struct Row {
    Notes from;
    Notes to;
    int distance;
  };
  // Equal sizes pair by rank even where sharing would be cheaper: 1-5, 2-19 and 26-25 cost 4 + 17
  // + 1 = 22, while sending 1 and 2 both to 5 and 26 to both 19 and 25 would cost 15. With unequal
  // sizes voices split at the least cost: 60 to 60 and 64, 72 to 67 and 72 gives 0 + 4 + 5 + 0 =
  // 9. An empty side costs 0.
  const std::vector<Row> rows = {
      {CMajor, CMajor, 0},
      {CMajor, {60, 65, 69}, 3},        // rank by rank: 0 + 1 + 2
      {{62, 60, 64}, {64, 60, 62}, 0},  // both taken in rising order
      {{1, 2, 26}, {5, 19, 25}, 22},    // equal sizes never split a voice
      {CMaj7, {60, 65, 69}, 5},         // 60-60, 64-65, 67-69, 71-69
      {{60, 65, 69}, CMaj7, 5},         // the same either way
      {{66}, CMajor, 9},                // one voice splits into three
      {{60, 72}, {60, 64, 67, 72}, 9},  // 60 takes 60 and 64, 72 takes 67 and 72
      {{}, CMajor, 0},
      {CMajor, {}, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(VoiceLeadingDistance(row.from, row.to), row.distance)
        << ::testing::PrintToString(row.from) << " -> " << ::testing::PrintToString(row.to);
  }
}

TEST(Voicing, FitIntoPicture) {
  struct Row {
    Notes notes;
    Notes fitted;
  };
  // Octave shifts of the whole chord come first, since they keep its shape. Only when no shift
  // fits are single notes moved: 69 76 85 would start at 57 an octave lower, so 69 stays, 85
  // becomes 73 and the result is sorted again.
  const std::vector<Row> rows = {
      {{60, 64, 67}, {60, 64, 67}},
      {{78, 83, 87}, {66, 71, 75}},   // down an octave as a whole
      {{90, 99, 100}, {66, 75, 76}},  // as often as needed
      {{50, 55}, {62, 67}},           // up when below
      {{69, 76, 85}, {69, 73, 76}},   // too wide: the bass stays, the top comes in
      {{60, 60, 72}, {60, 72}},       // each pitch once
      {{}, {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FitIntoPicture(row.notes, Octave5), row.fitted)
        << ::testing::PrintToString(row.notes);
  }
}

// Letters come out in rising pitch whatever the input order, and only the first note of the upper
// octave carries a '1'; the notes after it keep '0', as 67 72 76 gives 010.
TEST(Voicing, PictureMarksFollowTheOctaveFlags) {
  EXPECT_EQ(MarksOfNotes(CMajor, Octave5), (PictureMarks{"ceg", "000"}));
  EXPECT_EQ(MarksOfNotes(Notes{64, 67, 72}, Octave5), (PictureMarks{"egc", "001"}));
  EXPECT_EQ(MarksOfNotes(Notes{67, 72, 76}, Octave5), (PictureMarks{"gce", "010"}));
  EXPECT_EQ(MarksOfNotes(Notes{76, 72, 67}, Octave5), (PictureMarks{"gce", "010"}));
  // 59 and 84 lie one semitone outside the picture on either side and get neither letter nor flag.
  EXPECT_EQ(MarksOfNotes(Notes{59, 60, 83, 84}, Octave5), (PictureMarks{"cb", "01"}));
  // When all notes lie in the upper octave, the flag sits on the first one.
  EXPECT_EQ(MarksOfNotes(Notes{73, 75}, Octave5), (PictureMarks{"CD", "10"}));
}

// The positions a picture shows for letters and flags, by the rule of the key records: the first
// '1' moves that note and every later one into the upper octave.
Notes PositionsOf(const PictureMarks& marks) {
  Notes positions;
  // Stays set once a '1' is seen, so gce with 010 gives 7, 12, 16.
  bool upper = false;
  for (std::size_t i = 0; i < marks.letters.size(); ++i) {
    // The length check lets a flag string shorter than the letters count as having no further
    // marks.
    upper = upper || (i < marks.flags.size() && marks.flags[i] == '1');
    positions.push_back(static_cast<int16_t>(static_cast<int>(NoteLetters.find(marks.letters[i])) +
                                             (upper ? 12 : 0)));
  }
  return positions;
}

// Drops octave, order and repeats, so chords compare by their tones alone. Notes must not be
// negative, because % would then give a negative class.
std::set<int16_t> PitchClasses(const Notes& notes) {
  std::set<int16_t> classes;
  for (int16_t note : notes) classes.insert(static_cast<int16_t>(note % 12));
  return classes;
}

// Every voicing of every chord type on every key and octave stays inside the picture, keeps the
// chord's pitch classes, puts the promised tone in the bass, and its marks show exactly its notes.
TEST(Voicing, EveryChordInEveryVoicingFitsAndShowsItsNotes) {
  // RootPosition is left out because it keeps the notes as given, which may leave the picture: B
  // maj7/13 at octave 8 reaches 128, while the picture there ends at 119.
  const std::vector<Voicing> voicings = {Voicing::FirstInversion, Voicing::SecondInversion,
                                         Voicing::ThirdInversion, Voicing::Open, Voicing::Nearest};
  for (int octave = 0; octave <= 8; ++octave) {
    const int bottom = 12 * octave;
    for (int pc = 0; pc < 12; ++pc) {
      const KeyRecord& key = KeyTable[static_cast<std::size_t>(pc)];
      // The chord before is the major triad five semitones up, F for C, so Nearest has something
      // to move from; % 12 wraps G (7) to c (0).
      const KeyRecord& subdominant = KeyTable[static_cast<std::size_t>((pc + 5) % 12)];
      for (ChordList list : {ChordList::Major, ChordList::Minor}) {
        for (int16_t type = 0; type < static_cast<int16_t>(ChordTypeCountOf(list)); ++type) {
          const Notes chord = ChordNotes(list, type, key, static_cast<int16_t>(octave));
          const Notes previous =
              ChordNotes(ChordList::Major, 0, subdominant, static_cast<int16_t>(octave));
          for (Voicing voicing : voicings) {
            SCOPED_TRACE(::testing::Message()
                         << VoicingItems[static_cast<std::size_t>(voicing)] << ", key " << pc
                         << ", list " << static_cast<int>(list) << ", type " << type << ", octave "
                         << octave);
            const Notes notes = VoiceChord(chord, voicing, previous, bottom);
            // Stops here on an empty result, since front() and back() below need at least one
            // note.
            ASSERT_FALSE(notes.empty());
            // Rising order is what makes front() the bass and back() the top note in the checks
            // below.
            EXPECT_TRUE(std::is_sorted(notes.begin(), notes.end()));
            EXPECT_GE(notes.front(), bottom);
            EXPECT_LE(notes.back(), bottom + PictureSemitones - 1);
            EXPECT_EQ(PitchClasses(notes), PitchClasses(chord));
            Notes positions;
            for (int16_t note : notes) positions.push_back(static_cast<int16_t>(note - bottom));
            // Reads the marks back into positions, so a wrong letter, flag or order shows up as a
            // different list.
            EXPECT_EQ(PositionsOf(MarksOfNotes(notes, bottom)), positions);
            // The bass is judged by the voicing that really plays: a third inversion of a triad
            // falls back to root position and has no fourth tone to check.
            const Voicing played = EffectiveVoicing(voicing, chord.size());
            if (played == Voicing::FirstInversion || played == Voicing::SecondInversion ||
                played == Voicing::ThirdInversion) {
              // The distance from RootPosition is the index of the bass tone in the chord, 1 for
              // the first inversion. This needs the inversions to follow RootPosition in order in
              // the enum.
              const std::size_t bass = static_cast<std::size_t>(played) -
                                       static_cast<std::size_t>(Voicing::RootPosition);
              // Compared modulo 12 because fitting may have moved the chord by octaves.
              EXPECT_EQ(notes.front() % 12, chord[bass] % 12);
            }
            if (played == Voicing::Open) {
              EXPECT_EQ(notes.front() % 12, pc);
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace kiravo
