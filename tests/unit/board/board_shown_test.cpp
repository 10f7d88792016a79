// The board value of the form: read from the selectors, and shown on the form before and after the
// first refresh.
#include <gtest/gtest.h>

#include "board/board_value.h"
#include "tests/unit/board/board_fixture.h"

namespace kiravo::testing {
namespace {

// A board that differs from the start-up board in every field.
BoardValue SongBoard() {
  BoardValue board;
  board.keyPosition = 9;  // A
  board.scaleKind = ScaleKind::HarmonicMinor;
  board.variants = {FunctionVariant::MinorOnRoot, FunctionVariant::Parallel,
                    FunctionVariant::MajorOnRoot, FunctionVariant::DoubleParallel};
  board.chordTypes = {3, 1, 11, 2, 7, 5};
  board.voicings[2] = Voicing::Open;
  board.voicings[6] = Voicing::SecondInversion;
  board.channel = 9;
  board.octave = 3;
  return board;
}

class BoardShownTest : public BoardTest {};

TEST_F(BoardShownTest, StartUpShowsTheDefaultBoard) {
  StartUp();
  EXPECT_EQ(board.Board(), BoardValue{});
}

TEST_F(BoardShownTest, BeforeAnySelectionTheDefaultBoardIsRead) {
  EXPECT_EQ(board.Board(), BoardValue{});
}

TEST_F(BoardShownTest, UserChoicesAreRead) {
  StartUp();
  UserSelects(ids::KeyList, 4);
  UserSelects(ids::ScaleKind, 3);
  UserSelects(ids::DominantRightVariant, 1);
  UserSelects(ids::ParallelChordType, 6);
  board.Select(ids::MidiChannel, 14);
  board.Select(ids::MidiOctave, 0);
  BoardValue expected;
  expected.keyPosition = 4;
  expected.scaleKind = ScaleKind::MelodicMinorUp;
  expected.variants[3] = FunctionVariant::MajorOnRoot;
  expected.chordTypes[5] = 6;
  expected.channel = 14;
  expected.octave = 0;
  EXPECT_EQ(board.Board(), expected);
}

// Shown before the first refresh, as at start: the refresh fills the lists at their positions.
TEST_F(BoardShownTest, ShownBeforeTheFirstRefreshComesBackWhole) {
  board.InitialSelections();
  board.ShowBoard(SongBoard());
  EXPECT_EQ(board.Board(), SongBoard());
  board.RefreshBoard();
  EXPECT_EQ(board.Board(), SongBoard());
  for (std::size_t i = 0; i < BoardChordTypeSelectors.size(); ++i) {
    EXPECT_EQ(form.Selection(BoardChordTypeSelectors[i]), SongBoard().chordTypes[i]) << i;
  }
  EXPECT_EQ(KeyShown(), "A");
}

TEST_F(BoardShownTest, ShownAfterStartUpDrawsAsIfTheUserHadChosenIt) {
  StartUp();
  board.ShowBoard(SongBoard());
  board.RefreshBoard();
  const FakeForm::Snapshot shown = form.TakeSnapshot();

  FakeForm other;
  KeyHistory otherHistory;
  ChordBoard chosen(other, otherHistory);
  chosen.InitialSelections();
  chosen.Select(ids::MidiOctave, 5);
  chosen.Select(ids::MidiChannel, 0);
  chosen.RefreshBoard();
  const BoardValue song = SongBoard();
  for (const auto& [id, position] : {std::pair{ids::KeyList, song.keyPosition},
                                     {ids::ScaleKind, 2},
                                     {ids::SubdominantLeftVariant, 2},
                                     {ids::SubdominantRightVariant, 3},
                                     {ids::DominantLeftVariant, 1},
                                     {ids::DominantRightVariant, 7}}) {
    chosen.Select(id, position);
    chosen.RefreshBoard();
  }
  for (std::size_t i = 0; i < BoardChordTypeSelectors.size(); ++i) {
    chosen.Select(BoardChordTypeSelectors[i], song.chordTypes[i]);
  }
  chosen.Select(ids::MidiChannel, song.channel);
  chosen.Select(ids::MidiOctave, song.octave);
  chosen.SetVoicings(song.voicings);
  chosen.RefreshBoard();
  EXPECT_TRUE(other.TakeSnapshot() == shown);
}

// Showing a board leaves the key history as it is; a user's choice after it counts, not the
// board shown before.
TEST_F(BoardShownTest, HistoryStaysAndLaterChoicesWin) {
  StartUp();
  board.Modulate(ids::DominantLeftButton);
  ASSERT_EQ(history.Size(), 1u);
  board.ShowBoard(SongBoard());
  board.RefreshBoard();
  EXPECT_EQ(history.Size(), 1u);
  UserSelects(ids::TonicChordType, 8);
  EXPECT_EQ(board.Board().chordTypes[0], 8);
}

TEST_F(BoardShownTest, PanelVoicingIsPartOfTheBoard) {
  StartUp();
  board.SetVoicing(ids::DominantRightPanel, Voicing::Nearest);
  board.SetVoicing(ids::MajorScalePanel, Voicing::Open);  // no chord panel: ignored
  BoardValue expected;
  expected.voicings[5] = Voicing::Nearest;
  EXPECT_EQ(board.Board(), expected);
}

}  // namespace
}  // namespace kiravo::testing
