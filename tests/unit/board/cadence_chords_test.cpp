// The chords appended to the two lists on every key: their notes, their spelling in the three
// naming systems, and the tonic panels' pictures in every voicing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/board_display.h"
#include "harmony/chord_catalogue.h"
#include "harmony/note_letters.h"
#include "harmony/note_names.h"
#include "tests/unit/board/board_fixture.h"

namespace kiravo::testing {
namespace {

// Row format: list, position, name, semitones above the root, the International spelling on C,
// on E and on Eb (the tonic as the board names it: Eb major, Eb minor).
struct CadenceChord {
  ChordList list;
  int16_t position;
  std::string name;
  std::vector<int> semitones;
  std::array<std::string, 3> spelled;
};

const std::vector<CadenceChord>& CadenceChords() {
  constexpr ChordList Major = ChordList::Major;
  constexpr ChordList Minor = ChordList::Minor;
  // clang-format off
  static const std::vector<CadenceChord> rows = {
      {Major, 12, "7", {0, 4, 7, 10}, {"C, E, G, Bb", "E, G#, B, D", "Eb, G, Bb, Db"}},
      {Major, 13, "9", {0, 4, 7, 10, 14}, {"C, E, G, Bb, D", "E, G#, B, D, F#", "Eb, G, Bb, Db, F"}},
      // A flat ninth on a flat root would be Fb: white keys keep their plain names.
      {Major, 14, "7/b9", {0, 4, 7, 10, 13}, {"C, E, G, Bb, Db", "E, G#, B, D, F", "Eb, G, Bb, Db, E"}},
      {Major, 15, "7/#9", {0, 4, 7, 10, 15}, {"C, E, G, Bb, D#", "E, G#, B, D, G", "Eb, G, Bb, Db, F#"}},
      {Major, 16, "7/13", {0, 4, 7, 10, 21}, {"C, E, G, Bb, A", "E, G#, B, D, C#", "Eb, G, Bb, Db, C"}},
      {Major, 17, "7sus4", {0, 5, 7, 10}, {"C, F, G, Bb", "E, A, B, D", "Eb, Ab, Bb, Db"}},
      {Major, 18, "+", {0, 4, 8}, {"C, E, G#", "E, G#, C", "Eb, G, B"}},
      {Major, 19, "7/#5", {0, 4, 8, 10}, {"C, E, G#, Bb", "E, G#, C, D", "Eb, G, B, Db"}},
      {Major, 20, "7/b5", {0, 4, 6, 10}, {"C, E, Gb, Bb", "E, G#, Bb, D", "Eb, G, A, Db"}},
      {Major, 21, "7/9/13", {0, 4, 7, 10, 14, 21},
       {"C, E, G, Bb, D, A", "E, G#, B, D, F#, C#", "Eb, G, Bb, Db, F, C"}},
      {Minor, 12, "dim", {0, 3, 6}, {"C, Eb, Gb", "E, G, Bb", "Eb, Gb, A"}},
      // The diminished seventh is a seventh: Db on E, not C#.
      {Minor, 13, "dim7", {0, 3, 6, 9}, {"C, Eb, Gb, A", "E, G, Bb, Db", "Eb, Gb, A, C"}},
      {Minor, 14, "m9", {0, 3, 7, 10, 14}, {"C, Eb, G, Bb, D", "E, G, B, D, F#", "Eb, Gb, Bb, Db, F"}},
  };
  // clang-format on
  return rows;
}

// One International name in Deutsch: B is H, Bb is B, Eb Es, Ab As, a sharp -is, a flat -es.
std::string German(const std::string& name) {
  const char letter = name[0];
  if (name == "B") return "H";
  if (name == "Bb") return "B";
  if (name.size() == 1) return name;
  if (name[1] == '#') return std::string(1, letter) + "is";
  if (letter == 'E' || letter == 'A') return std::string(1, letter) + "s";
  return std::string(1, letter) + "es";
}

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> names;
  std::size_t from = 0;
  while (from <= list.size()) {
    const std::size_t comma = list.find(", ", from);
    names.push_back(
        list.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 2;
  }
  return names;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// "C 7: C, E, G, Bb" in a system, from the International names.
std::string ChordTextIn(NoteNaming naming, const std::string& name,
                        const std::string& international) {
  std::vector<std::string> notes = Split(international);
  if (naming == NoteNaming::German) {
    for (std::string& note : notes) note = German(note);
  }
  return notes.front() + " " + name + ": " + Joined(notes);
}

// The sharp name of every pitch class, as "C, C#, ... A#, B" names the notes.
std::string SharpName(int pitchClass) {
  return LettersToDisplay(std::string(1, NoteLetters[static_cast<std::size_t>(pitchClass % 12)]));
}

// The semitones above the picture's bottom that a picture marks.
std::vector<int> MarkedPositions(const PanelPicture& picture) {
  std::vector<int> positions;
  int shift = 0;
  for (std::size_t i = 0; i < picture.letters.size(); ++i) {
    if (i < picture.flags.size() && picture.flags[i] == '1') shift = 12;
    positions.push_back(static_cast<int>(NoteLetters.find(picture.letters[i])) + shift);
  }
  std::sort(positions.begin(), positions.end());
  return positions;
}

constexpr std::array<Voicing, 6> Voicings = {
    Voicing::RootPosition,   Voicing::FirstInversion, Voicing::SecondInversion,
    Voicing::ThirdInversion, Voicing::Open,           Voicing::Nearest};

// The tonic panel of the row's list on a board of that mode, the type on the tonic selector.
BoardValue BoardWith(const CadenceChord& row, int key, Voicing voicing, int octave) {
  BoardValue value;
  value.keyPosition = key;
  value.scaleKind = row.list == ChordList::Major ? ScaleKind::Major : ScaleKind::NaturalMinor;
  value.chordTypes[0] = row.position;
  value.voicings.fill(voicing);
  value.octave = octave;
  return value;
}

const PanelShown& TonicPanel(const BoardDisplay& shown, ChordList list) {
  const PanelContent content =
      list == ChordList::Major ? PanelContent::TonicMajorChord : PanelContent::TonicMinorChord;
  return shown.panels[static_cast<std::size_t>(content)];
}

TEST(CadenceChords, TheListsEndWithThem) {
  for (const CadenceChord& row : CadenceChords()) {
    const ChordType* type = FindChordType(row.list, row.position);
    ASSERT_NE(type, nullptr) << row.name;
    EXPECT_EQ(type->name, row.name);
  }
  EXPECT_EQ(FindChordType(ChordList::Major, 11)->name, "maj7/9/13");
  EXPECT_EQ(FindChordType(ChordList::Minor, 11)->name, "madd11");
}

// Every key: the notes played in Grundstellung, the chord's text in the three systems.
TEST(CadenceChords, NotesAndSpellingOnEveryKey) {
  const std::array<int, 3> spelledKeys = {0, 4, 3};
  for (const CadenceChord& row : CadenceChords()) {
    for (int key = 0; key < 12; ++key) {
      SCOPED_TRACE(::testing::Message() << row.name << " on key " << key);
      BoardLook look;
      const BoardDisplay sharps = ComputeBoard(BoardWith(row, key, Voicing::RootPosition, 5), look);
      const PanelShown& panel = TonicPanel(sharps, row.list);
      std::vector<int16_t> expected;
      std::vector<std::string> sharpNames;
      for (int semitones : row.semitones) {
        expected.push_back(static_cast<int16_t>(60 + key + semitones));
        sharpNames.push_back(SharpName(key + semitones));
      }
      EXPECT_EQ(panel.notes, expected);
      EXPECT_EQ(panel.text, sharpNames.front() + " " + row.name + ": " + Joined(sharpNames));
      EXPECT_EQ(sharps.chordTypeItems[0][static_cast<std::size_t>(row.position)].rfind(
                    sharpNames.front() + " " + row.name + " ", 0),
                0u);

      for (NoteNaming naming : {NoteNaming::German, NoteNaming::International}) {
        look.naming = naming;
        const BoardDisplay shown =
            ComputeBoard(BoardWith(row, key, Voicing::RootPosition, 5), look);
        const PanelShown& named = TonicPanel(shown, row.list);
        EXPECT_EQ(named.notes, expected) << "the naming system changes no note";
        for (std::size_t i = 0; i < spelledKeys.size(); ++i) {
          if (spelledKeys[i] == key) {
            EXPECT_EQ(named.text, ChordTextIn(naming, row.name, row.spelled[i]));
          }
        }
        // Every name is one letter with at most one sign.
        const std::string notes = named.text.substr(named.text.find(": ") + 2);
        for (const std::string& note : Split(notes)) EXPECT_LE(note.size(), 3u) << note;
        EXPECT_EQ(Split(notes).size(), row.semitones.size());
      }
    }
  }
}

// Every key, voicing and a low and a middle octave: the picture marks exactly the notes a press
// plays; in Grundstellung a note above the picture's two octaves shows an octave lower.
TEST(CadenceChords, PicturesShowTheNotesPlayedInEveryVoicing) {
  for (const CadenceChord& row : CadenceChords()) {
    for (int key = 0; key < 12; ++key) {
      for (int octave : {2, 5}) {
        for (Voicing voicing : Voicings) {
          SCOPED_TRACE(::testing::Message()
                       << row.name << " on key " << key << ", octave " << octave << ", "
                       << VoicingItems[static_cast<std::size_t>(voicing)]);
          BoardLook look;
          const int bottom = 12 * octave;
          look.previous = {static_cast<int16_t>(bottom + 5), static_cast<int16_t>(bottom + 9),
                           static_cast<int16_t>(bottom + 12)};
          const BoardDisplay shown = ComputeBoard(BoardWith(row, key, voicing, octave), look);
          const PanelShown& panel = TonicPanel(shown, row.list);
          ASSERT_EQ(panel.notes.size(), row.semitones.size());
          std::vector<int> pitchClasses;
          std::vector<int> positions;
          for (int16_t note : panel.notes) {
            pitchClasses.push_back(note % 12);
            int position = note - bottom;
            if (EffectiveVoicing(voicing, panel.notes.size()) == Voicing::RootPosition) {
              while (position >= PictureSemitones) position -= 12;
            }
            EXPECT_GE(position, 0);
            EXPECT_LT(position, PictureSemitones);
            positions.push_back(position);
          }
          std::sort(positions.begin(), positions.end());
          EXPECT_EQ(MarkedPositions(panel.picture), positions);
          std::vector<int> expectedClasses;
          for (int semitones : row.semitones) expectedClasses.push_back((key + semitones) % 12);
          std::sort(pitchClasses.begin(), pitchClasses.end());
          std::sort(expectedClasses.begin(), expectedClasses.end());
          EXPECT_EQ(pitchClasses, expectedClasses);
        }
      }
    }
  }
}

// The tonic's minor panel shares the selector of the longer major list: past the end of the
// minor list it plays the plain minor triad, and its selector shows the first item.
TEST(CadenceChords, APositionPastTheMinorListPlaysTheMinorTriad) {
  BoardValue value;
  value.chordTypes[0] = 20;  // 7/b5 on the major list
  const BoardDisplay shown = ComputeBoard(value, BoardLook{});
  EXPECT_EQ(TonicPanel(shown, ChordList::Major).text, "C 7/b5: C, E, F#, A#");
  EXPECT_EQ(TonicPanel(shown, ChordList::Minor).text, "C moll: C, D#, G");
  value.scaleKind = ScaleKind::HarmonicMinor;
  const BoardDisplay minor = ComputeBoard(value, BoardLook{});
  EXPECT_EQ(minor.chordTypeItems[0].size(), MinorChordTypeCount);
  EXPECT_EQ(TonicPanel(minor, ChordList::Minor).chord->chordType, 0);
  EXPECT_EQ(TonicPanel(minor, ChordList::Major).text, "C 7/b5: C, E, F#, A#");
}

// A selector takes the positions of the list it shows; a position the minor list lacks stays in
// the value while the selector shows the first item, and is back with the major list.
TEST_F(BoardTest, TheTonicSelectorTakesThePositionsOfItsList) {
  StartUp();
  UserSelects(ids::TonicChordType, 20);
  EXPECT_EQ(form.Selection(ids::TonicChordType), 20);
  UserSelects(ids::ScaleKind, static_cast<int>(ScaleKind::NaturalMinor));
  EXPECT_EQ(form.ItemCount(ids::TonicChordType), static_cast<int>(MinorChordTypeCount));
  EXPECT_EQ(form.Selection(ids::TonicChordType), 0);
  EXPECT_EQ(board.Board().chordTypes[0], 20);
  UserSelects(ids::TonicChordType, 15);  // past the minor list: refused
  EXPECT_EQ(board.Board().chordTypes[0], 20);
  UserSelects(ids::TonicChordType, 13);
  EXPECT_EQ(board.PlayState(ids::TonicMinorPanel)->chordType, 13);
  EXPECT_EQ(form.Selection(ids::TonicChordType), 13);
  UserSelects(ids::ScaleKind, static_cast<int>(ScaleKind::Major));
  EXPECT_EQ(form.Selection(ids::TonicChordType), 13);
  EXPECT_EQ(board.PlayState(ids::TonicMajorPanel)->chordType, 13);
}

}  // namespace
}  // namespace kiravo::testing
