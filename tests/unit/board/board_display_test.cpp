// The board's one computation alone: no form, no refresh, no player.
#include "board/board_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/storage/board_file.h"
#include "board/board_midi_file.h"
#include "harmony/key_table.h"
#include "tests/support/standard_midi_file_reader.h"
#include "tests/unit/board/board_fixture.h"

namespace kiravo::testing {
namespace {

// Uses the enum's value as the index, so the panels must stand in the order of PanelContent.
const PanelShown& Panel(const BoardDisplay& shown, PanelContent content) {
  return shown.panels[static_cast<std::size_t>(content)];
}

// Converts to plain ints so that a panel's notes compare directly with the expected lists.
std::vector<int> Notes(const PanelShown& panel) { return {panel.notes.begin(), panel.notes.end()}; }

TEST(ComputeBoard, TheStartUpBoard) {
  const BoardDisplay shown = ComputeBoard(BoardValue{}, BoardLook{});
  EXPECT_EQ(shown.keyTitle, "C dur");
  EXPECT_EQ(shown.keyNames[1], "C#");
  EXPECT_EQ(shown.keySignature.sharps, 0);
  EXPECT_EQ(shown.returnName, "");
  // An empty notes list also says that the panel has no chord, and an empty caption is what a
  // panel without a modulation is expected to give.
  struct Row {
    PanelContent content;
    std::string text;
    std::vector<int> notes;
    std::string marker;
    std::string label;
    std::string caption;
  };
  // Chord notes are 60 plus the key index plus the chord's steps. The right-hand functions lie two
  // fourths or two fifths up: from C, 10 semitones give A# (70, 74, 77), and 14, taken modulo 12,
  // give D (62, 66, 69).
  const std::vector<Row> rows = {
      {PanelContent::TonicMajorChord, "C dur: C, E, G", {60, 64, 67}, "T: C dur", "", ""},
      {PanelContent::TonicMinorChord, "C moll: C, D#, G", {60, 63, 67}, "T: C moll", "", ""},
      {PanelContent::MajorScale, "C dur: C, D, E, F, G, A, B, C", {}, "", "", ""},
      {PanelContent::MinorScale, "C moll (rein): C, D, D#, F, G, G#, A#, C", {}, "", "", ""},
      {PanelContent::SubdominantLeft, "F dur: F, A, C", {65, 69, 72}, "S: F dur", "D", "F"},
      {PanelContent::SubdominantRight, "A# dur: A#, D, F", {70, 74, 77}, "SS: A# dur", "D", "A#"},
      {PanelContent::DominantLeft, "G dur: G, B, D", {67, 71, 74}, "D: G dur", "D", "G"},
      {PanelContent::DominantRight, "D dur: D, F#, A", {62, 66, 69}, "DD: D dur", "D", "D"},
      {PanelContent::ParallelChord, "A moll: A, C, E", {69, 72, 76}, "T(p): A moll", "M", "A"},
      {PanelContent::ParallelScale, "A moll (rein): A, B, C, D, E, F, G, A", {}, "", "", ""},
  };
  for (const Row& row : rows) {
    const PanelShown& panel = Panel(shown, row.content);
    EXPECT_EQ(panel.text, row.text);
    EXPECT_EQ(Notes(panel), row.notes) << row.text;
    EXPECT_EQ(panel.marker, row.marker);
    EXPECT_EQ(panel.qualityLabel, row.label) << row.text;
    EXPECT_EQ(panel.modulation ? panel.modulation->caption : "", row.caption) << row.text;
    EXPECT_EQ(panel.chord.has_value(), !row.notes.empty()) << row.text;
  }
  EXPECT_TRUE(Panel(shown, PanelContent::TonicMajorChord).picture.redFrame);
  EXPECT_FALSE(Panel(shown, PanelContent::TonicMinorChord).picture.redFrame);
  EXPECT_EQ(Panel(shown, PanelContent::SubdominantRight).modulation->target, 10);
  // rfind with position 0 tests for a prefix; the trailing space makes sure the chord's name ends
  // there.
  EXPECT_EQ(shown.chordTypeItems[0][0].rfind("C dur ", 0), 0u);
  EXPECT_EQ(shown.chordTypeItems[5][0].rfind("A moll ", 0), 0u);
}

// Every key in every scale kind: the tonic's chords on its root, the functions a fourth and a
// fifth up, the parallel a minor third down (major) or up (minor), the title and signature; and the
// view the board writes shows exactly what the computation says.
TEST(ComputeBoard, EveryKeyAndScaleKind) {
  const BoardWords words;
  for (int key = 0; key < 12; ++key) {
    // Casting k works only while the scale kinds are numbered from 0 without gaps; the same k
    // picks the kind's word for the title.
    for (std::size_t k = 0; k < ScaleKindCount; ++k) {
      const ScaleKind kind = static_cast<ScaleKind>(k);
      // Every kind other than Major counts as minor here, for the signature, the red frame and the
      // parallel key alike.
      const bool major = kind == ScaleKind::Major;
      BoardValue value;
      value.keyPosition = key;
      value.scaleKind = kind;
      const BoardDisplay shown = ComputeBoard(value, BoardLook{});
      // Labels a failure with its case: "9/0" is key 9 (A) in scale kind 0.
      const std::string name = std::to_string(key) + "/" + std::to_string(k);
      const KeyMode mode = major ? KeyMode::Major : KeyMode::Minor;

      EXPECT_EQ(shown.keyTitle, KeyName(key, mode, NoteNaming::Sharps) + " " + words.scaleKinds[k]);
      EXPECT_EQ(shown.keySignature.sharps, KeySignature(key, mode)) << name;
      // The root is not wrapped, so key 11 expects 71, 75, 78 for its major chord. Both tonic
      // chords are checked in every scale kind; only the red frame tells which one belongs to the
      // scale.
      const int root = 60 + key;
      EXPECT_EQ(Notes(Panel(shown, PanelContent::TonicMajorChord)),
                (std::vector<int>{root, root + 4, root + 7}))
          << name;
      EXPECT_EQ(Notes(Panel(shown, PanelContent::TonicMinorChord)),
                (std::vector<int>{root, root + 3, root + 7}))
          << name;
      EXPECT_EQ(Panel(shown, PanelContent::TonicMajorChord).picture.redFrame, major) << name;
      // The modulo brings the target back into 0..11: for A (9), a fourth up is 14, so 2 (D), and
      // a fifth up is 16, so 4 (E).
      EXPECT_EQ(Panel(shown, PanelContent::SubdominantLeft).modulation->target, (key + 5) % 12);
      EXPECT_EQ(Panel(shown, PanelContent::DominantLeft).modulation->target, (key + 7) % 12);
      // The two directions undo each other: C major (0) leads to 9, A minor, and A minor leads to
      // (9 + 3) % 12 = 0, C major.
      const int parallel = major ? (key + 9) % 12 : (key + 3) % 12;
      EXPECT_EQ(Panel(shown, PanelContent::ParallelChord).modulation->target, parallel) << name;
      // The label follows the parallel chord, not the board's own scale: a major key has a minor
      // parallel, hence "M".
      EXPECT_EQ(Panel(shown, PanelContent::ParallelChord).qualityLabel, major ? "M" : "D") << name;
      EXPECT_EQ(Panel(shown, PanelContent::ParallelChord).chord->key, KeyAt(parallel)) << name;

      // A new form, history and board for each case keep one key's state out of the next. The
      // board comes last, so it is destroyed before the two objects it was built with.
      FakeForm form;
      KeyHistory history;
      ChordBoard board(form, history);
      board.InitialSelections();
      board.ShowBoard(value);
      board.RefreshBoard();
      EXPECT_TRUE(*board.Display() == shown) << name;
      // One index serves both arrays, so ChordPanels must list its panels in the same order as the
      // computed display.
      for (std::size_t i = 0; i < ChordPanels.size(); ++i) {
        const ChordPanel& row = ChordPanels[i];
        const PanelPicture& picture = shown.panels[i].picture;
        EXPECT_TRUE(form.Region(*form.PanelRect(row.id)) ==
                    PictureOf(picture.letters, picture.flags, picture.redFrame))
            << name << " panel " << row.id;
        // Only panels with a modulation button are compared; for these the computation must supply
        // a modulation, as it is dereferenced without a test.
        if (row.modulationButton != NoId) {
          EXPECT_EQ(form.Text(row.modulationButton), shown.panels[i].modulation->caption);
        }
      }
    }
  }
}

// A board file's board, exported without any form: its key, chords and markers.
TEST(ComputeBoard, TheExportOfABoardFile) {
  // Nothing may land in the ignored list, or a misspelt line could leave a default in place and
  // the checks below would test another board.
  const BoardFileRead read = ReadBoardFile(
      "kiravo-board 1\n"
      "key = A\n"
      "scale = harmonic-minor\n"
      "channel = 10\n"
      "octave = 4\n");
  ASSERT_TRUE(read.recognised);
  ASSERT_TRUE(read.ignored.empty()) << read.ignored.front();
  std::string error;
  // The parsed events own their bytes, so nothing refers back to the exported data after this
  // statement.
  const auto file = ReadStandardMidiFile(
      BoardValueChordFile(read.file.board, NoteNaming::German, BoardWords{}), &error);
  ASSERT_TRUE(file) << error;
  std::vector<std::string> markers;
  for (const FileEvent& e : MetaEvents(file->tracks[0], 0x06)) markers.push_back(e.Text());
  // From A (9) the fourths give 14, so D, and 19, so G; the fifths give E and 23, so 11, which
  // German naming writes as H. In this harmonic minor board the subdominants are minor and the
  // dominants major.
  EXPECT_EQ(markers, (std::vector<std::string>{"T: A dur", "T: A moll", "S: D moll", "SS: G moll",
                                               "D: E dur", "DD: H dur", "T(p): C dur"}));
  const auto key = MetaEvents(file->tracks[0], 0x59);
  ASSERT_EQ(key.size(), 1u);
  EXPECT_EQ(key[0].data, (std::vector<uint8_t>{0, 1}));  // A minor: no signs, minor
  for (const FileEvent& e : file->tracks[0]) {
    if (e.kind == FileEvent::Kind::Channel) {
      // The board file counts channels from 1, the status byte's low nibble from 0.
      EXPECT_EQ(e.Channel(), 9);  // shown as "10"
    }
  }
}

}  // namespace
}  // namespace kiravo::testing
