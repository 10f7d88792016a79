/*
 * Checks how the board changes key and finds its way back. `Modulate` and `TakeKey` save the
 * current key on a `KeyHistory` and move to the new one, and `ReturnToLastKey` takes the newest
 * saved key off again and shows it; a choice in the key list saves nothing. The history is a stack
 * of limited size that loses its oldest entry when full. The board tests share one form, board and
 * history through `BoardTest`, and `StartUp` has to run first so that there is a key, C, to start
 * from.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/key_history.h"
#include "tests/unit/board/board_fixture.h"

namespace kiravo::testing {
namespace {

TEST(KeyHistory, ReturnsTheLastSavedPositionFirst) {
  KeyHistory history;
  // An empty history answers with `nullopt` and not with a number, since -1 can itself be saved,
  // as the pushes below show.
  EXPECT_EQ(history.Pop(), std::nullopt);
  history.Push(0);
  history.Push(-1);
  history.Push(7);
  EXPECT_EQ(history.Pop(), 7);
  EXPECT_EQ(history.Pop(), -1);
  EXPECT_EQ(history.Pop(), 0);
  EXPECT_EQ(history.Pop(), std::nullopt);
}

TEST(KeyHistory, AFullStackDropsItsOldestEntry) {
  KeyHistory history;
  for (std::size_t i = 0; i < KeyHistory::Capacity; ++i) history.Push(static_cast<int>(i % 12));
  history.Push(11);
  EXPECT_EQ(history.Size(), KeyHistory::Capacity);
  std::optional<int> last;
  // Exactly `Capacity` pops reach the oldest entry still there. The pushes were 0, 1, 2 and so on,
  // then 11 on the full stack, which pushed out the 0.
  for (std::size_t i = 0; i < KeyHistory::Capacity; ++i) last = history.Pop();
  EXPECT_EQ(last, 1);  // the entry pushed second; the first is gone
  EXPECT_TRUE(history.Empty());
}

struct Walk {
  std::string name;
  int button;
  std::vector<std::string> keys;  // from "C", one key per press
};

void PrintTo(const Walk& walk, std::ostream* os) { *os << walk.name; }

class ModulationWalk : public BoardTest, public ::testing::WithParamInterface<Walk> {};

// Each press must save one key, so the history holds i entries after press i. The way back reads
// the same list from its end, and the last return has to show "C" with nothing left over.
TEST_P(ModulationWalk, WalksThroughTheKeysAndBackAgain) {
  const Walk& walk = GetParam();
  StartUp();
  for (std::size_t i = 1; i < walk.keys.size(); ++i) {
    board.Modulate(walk.button);
    EXPECT_EQ(KeyShown(), walk.keys[i]) << "press " << i;
    EXPECT_EQ(history.Size(), i);
  }
  for (std::size_t i = walk.keys.size() - 1; i > 0; --i) {
    board.ReturnToLastKey();
    EXPECT_EQ(KeyShown(), walk.keys[i - 1]) << "return " << i;
  }
  EXPECT_TRUE(history.Empty());
}

// Each walk runs until it is back at C. In semitones the steps are +5, +7, -3, -2 and +2, which
// takes 12, 12, 4, 6 and 6 presses. The names become part of the test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Board, ModulationWalk,
    ::testing::Values(
        Walk{"Subdominants",
             ids::SubdominantLeftButton,
             {"C", "F", "A#", "D#", "G#", "C#", "F#", "B", "E", "A", "D", "G", "C"}},
        Walk{"Dominants",
             ids::DominantLeftButton,
             {"C", "G", "D", "A", "E", "B", "F#", "C#", "G#", "D#", "A#", "F", "C"}},
        Walk{"Parallels", ids::ParallelButton, {"C", "A", "F#", "D#", "C"}},
        Walk{"DoubleSubdominants",
             ids::SubdominantRightButton,
             {"C", "A#", "G#", "F#", "E", "D", "C"}},
        Walk{"DoubleDominants", ids::DominantRightButton, {"C", "D", "E", "F#", "G#", "A#", "C"}}),
    [](const auto& info) { return info.param.name; });

// The history grows to C, F, C while the board moves on to A, and the returns take it down from
// the end: C, F, C. C is saved twice because a key already on the stack is saved again.
TEST_F(BoardTest, ThreeModulationsThreeReturnsAndAFourthThatDoesNothing) {
  StartUp();
  board.Modulate(ids::SubdominantLeftButton);  // C -> F
  board.Modulate(ids::DominantLeftButton);     // F -> C
  board.Modulate(ids::ParallelButton);         // C -> A
  ASSERT_EQ(KeyShown(), "A");
  EXPECT_TRUE(PanelPicture(ids::TonicMajorPanel) == PictureOf("aCe", "010", true));

  board.ReturnToLastKey();
  EXPECT_EQ(KeyShown(), "C");
  board.ReturnToLastKey();
  EXPECT_EQ(KeyShown(), "F");
  EXPECT_TRUE(PanelPicture(ids::TonicMajorPanel) == PictureOf("fac", "001", true));
  board.ReturnToLastKey();
  EXPECT_EQ(KeyShown(), "C");

  const FakeForm::Snapshot before = form.TakeSnapshot();
  // The count of drawing sessions is compared as well as the snapshot, because redrawing the same
  // picture would leave the snapshot equal.
  const int sessions = form.DrawingSessions();
  board.ReturnToLastKey();
  EXPECT_TRUE(form.TakeSnapshot() == before);
  EXPECT_EQ(form.DrawingSessions(), sessions);
}

// The board goes C, F, E, but only the modulation saved a key. The return therefore leads from E
// straight to C and passes over F.
TEST_F(BoardTest, AReturnGoesToTheKeySavedByTheLastModulationNotToOneChosenInTheList) {
  StartUp();
  board.Modulate(ids::SubdominantLeftButton);
  UserSelects(ids::KeyList, 4);  // "E", saves nothing
  EXPECT_EQ(history.Size(), 1u);
  board.ReturnToLastKey();
  EXPECT_EQ(KeyShown(), "C");
  EXPECT_TRUE(history.Empty());
}

TEST_F(BoardTest, TheRightButtonFollowsItsVariantAndTheLeftOneStaysOnThePlainFunction) {
  StartUp();
  // Variant 3 turns the right button's target from A# into D. The return below brings the board
  // back to C, so that the left button is tried from the same key.
  UserSelects(ids::SubdominantRightVariant, 3);
  board.Modulate(ids::SubdominantRightButton);
  EXPECT_EQ(KeyShown(), "D");
  board.ReturnToLastKey();
  UserSelects(ids::SubdominantLeftVariant, 3);
  board.Modulate(ids::SubdominantLeftButton);
  EXPECT_EQ(KeyShown(), "F");
}

TEST_F(BoardTest, AModulationKeepsTheScaleKindChordTypesAndVariants) {
  StartUp();
  UserSelects(ids::KeyList, 9);
  UserSelects(ids::ScaleKind, 1);
  UserSelects(ids::TonicChordType, 3);
  UserSelects(ids::DominantRightVariant, 2);
  // From A (9) the dominant is 9 + 7 = 16, which wraps round to 4, E. The two pictures show that
  // the kept settings are also applied to the new key, not just left standing in their lists.
  board.Modulate(ids::DominantLeftButton);
  EXPECT_EQ(KeyShown(), "E");
  EXPECT_EQ(form.Selection(ids::ScaleKind), 1);
  EXPECT_EQ(form.Selection(ids::TonicChordType), 3);
  EXPECT_EQ(form.Selection(ids::DominantRightVariant), 2);
  EXPECT_TRUE(PanelPicture(ids::TonicMinorPanel) == PictureOf("egbd", "000", true));  // E m7
  EXPECT_TRUE(PanelPicture(ids::DominantLeftPanel) == PictureOf("bdF", "010"));       // B minor
}

TEST_F(BoardTest, AModulationOnAFullHistoryDropsTheOldestEntry) {
  StartUp();
  UserSelects(ids::KeyList, 2);  // "D"
  // The filler entries are F (5), a key that is neither the start D nor the target A. A return
  // that shows D thus proves that the newest key was kept and a filler made room for it.
  for (std::size_t i = 0; i < KeyHistory::Capacity; ++i) history.Push(5);
  board.Modulate(ids::DominantLeftButton);
  EXPECT_EQ(KeyShown(), "A");
  EXPECT_EQ(history.Size(), KeyHistory::Capacity);
  board.ReturnToLastKey();
  EXPECT_EQ(KeyShown(), "D");
}

TEST_F(BoardTest, OnlyTheFiveModulationButtonsModulate) {
  StartUp();
  const FakeForm::Snapshot before = form.TakeSnapshot();
  // The ids include a panel, an arrow and two that name no button. None may move the key, and none
  // may leave an entry behind, or a later return would use it up without a visible change.
  for (int id : {ids::AllOff, ids::TonicMajorPanel, ids::SubdominantLeftArrow, NoId, 0}) {
    board.Modulate(id);
  }
  EXPECT_TRUE(form.TakeSnapshot() == before);
  EXPECT_TRUE(history.Empty());
}

// A list left without a selection is no choice of key: the board keeps its key and shows it again.
TEST_F(BoardTest, AKeyListWithoutASelectionKeepsTheKey) {
  StartUp();
  UserSelects(ids::KeyList, -1);
  EXPECT_EQ(KeyShown(), "C");
  // This modulation has to save C, the key the board kept, and not the list's -1; the return below
  // depends on it.
  board.Modulate(ids::SubdominantLeftButton);
  EXPECT_EQ(KeyShown(), "F");
  board.ReturnToLastKey();
  EXPECT_EQ(KeyShown(), "C");
  EXPECT_TRUE(history.Empty());
  EXPECT_TRUE(PanelPicture(ids::TonicMajorPanel) == PictureOf("ceg", "000", true));
}

// A key heard at the input is taken as a modulation takes one, turning the mode where it differs.
TEST_F(BoardTest, AHeardKeyIsTakenOntoTheHistory) {
  StartUp();
  struct Case {
    KeyContext heard;
    int scaleKindBefore;
    std::string key;
    ScaleKind kind;
  };
  // The scale kind changes only when the heard mode differs from the one on the board. E minor
  // heard over major (0) gives natural minor, and D major heard over selection 3 gives major, but
  // A minor heard over harmonic minor (2) leaves the harmonic minor as it is.
  for (const Case& c : {Case{{7, KeyMode::Major}, 0, "G", ScaleKind::Major},
                        Case{{4, KeyMode::Minor}, 0, "E", ScaleKind::NaturalMinor},
                        Case{{9, KeyMode::Minor}, 2, "A", ScaleKind::HarmonicMinor},
                        Case{{2, KeyMode::Major}, 3, "D", ScaleKind::Major}}) {
    UserSelects(ids::KeyList, 0);
    UserSelects(ids::ScaleKind, c.scaleKindBefore);
    // Each row starts from C with an empty history, so the 0 found on top afterwards can only come
    // from `TakeKey`.
    history.Clear();
    board.TakeKey(c.heard);
    EXPECT_EQ(KeyShown(), c.key);
    EXPECT_EQ(board.Board().scaleKind, c.kind) << c.key;
    EXPECT_EQ(history.Top(), 0);
    board.ReturnToLastKey();
    EXPECT_EQ(KeyShown(), "C");
  }
  // Keys run from 0 to 11, so 12 must be ignored as a whole: no move and no saved entry.
  board.TakeKey({12, KeyMode::Major});  // no key
  EXPECT_EQ(KeyShown(), "C");
  EXPECT_TRUE(history.Empty());
}

class BoardWithoutButton : public BoardTest {
 protected:
  BoardWithoutButton() : BoardTest({ids::ParallelButton}) {}
};

// Without its button on the form the modulation is left out altogether, so no key is saved for a
// move that did not happen.
TEST_F(BoardWithoutButton, ItsModulationDoesNothing) {
  StartUp();
  board.Modulate(ids::ParallelButton);
  EXPECT_EQ(KeyShown(), "C");
  EXPECT_TRUE(history.Empty());
}

class BoardWithoutKeyListForReturns : public BoardTest {
 protected:
  BoardWithoutKeyListForReturns() : BoardTest({ids::KeyList}) {}
};

TEST_F(BoardWithoutKeyListForReturns, AReturnLeavesTheHistoryAlone) {
  StartUp();
  // An entry is put in by hand so that the return has something it could take. With no key list to
  // work on, it must still be there after both calls.
  history.Push(3);
  board.Modulate(ids::SubdominantLeftButton);
  board.ReturnToLastKey();
  EXPECT_EQ(history.Size(), 1u);
}

}  // namespace
}  // namespace kiravo::testing
