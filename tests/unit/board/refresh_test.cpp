/*
 * Checks what a refresh shows and records after selections in the key, scale, variant and
 * chord-type lists. A table of cases holds the expected pictures, labels, captions and lists; one
 * parameterized test starts the board, replays the selections of a case and compares each
 * expectation with the fake form and with the board's play states. The other tests take snapshots
 * of the form or read single controls, to see that a refresh depends on the current selections
 * alone and also works when controls are absent. InitialSelections sets the selectors without
 * drawing, so panels have a play state only after the first refresh.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/chord_panels.h"
#include "harmony/key_table.h"
#include "tests/unit/board/board_fixture.h"

namespace kiravo::testing {
namespace {

// Positions in the key list, which count semitones up from C.
constexpr int C = 0, G = 7, A = 9;

// One choice in a list: the control and the position picked in it, counted from 0.
struct Selection {
  int id;
  int position;
};

// One panel as it should look: its marked notes, the red frame, and for a function or parallel
// panel the quality its label names. A chord panel also plays its chord type on the first letter.
struct PanelExpect {
  int id;
  // Lower case is the natural note and upper case its sharp, so "cDg" is C, D sharp, G. In chords
  // the first letter is also the root that the play state must name.
  std::string_view letters;
  // A 1 stands at the letter where the notes pass into the next octave, as at the c of "fac".
  // Chords give three flags even when they have four or five letters, and scales give seven for
  // eight letters.
  std::string_view flags;
  bool redFrame = false;
  char label = 0;  // 'D' or 'M'; 0 for the tonic and scale panels
  // A position in the chord-type list of the panel, so the same number is a different chord in
  // major and minor.
  int16_t chordType = 0;
};

// A chord-type selector: its selection, its first item (which list it holds) and the selected item.
struct ListExpect {
  // The id of the list, not of the panel it belongs to.
  int id;
  int selection;
  std::string_view first;
  std::string_view selected;
};

// One case of the table. Panels, captions and lists that a case leaves out are not checked, so a
// row names what its selections are meant to change and the neighbours that must stay as they are.
struct RefreshCase {
  std::string name;
  std::vector<Selection> userSelections;  // after start-up, each followed by a refresh
  std::vector<PanelExpect> panels;
  std::vector<std::pair<int, std::string_view>> captions;
  std::vector<ListExpect> lists;
};

// Gives gtest the name to print for a failing case; without it the whole struct would appear as
// bytes.
void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.name; }

std::string TrimmedRight(std::string text) {
  // For a text of nothing but blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so
  // the whole text is erased. An empty text comes out empty in the same way.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The order of the selections in a case matters, since each one is refreshed before the next.
// Choosing position 6 and then the minor variant turns F A C E into F G# C E: the position stays
// and the list changes under it. The right-hand variants start at position 6, so the harmonic
// minor case sets them to 0 to make both subdominants F minor and both dominants G major. With
// variant 3 the right button takes the new root D, while the left one stays on F.
const std::vector<RefreshCase>& RefreshCases() {
  static const std::vector<RefreshCase> cases = {
      {"StartUp",
       {},
       {{ids::TonicMajorPanel, "ceg", "000", true},
        {ids::TonicMinorPanel, "cDg", "000"},
        {ids::MajorScalePanel, "cdefgabc", "0000000"},
        {ids::MinorScalePanel, "cdDfgGAc", "0000000"},
        {ids::SubdominantLeftPanel, "fac", "001", false, 'D'},
        {ids::SubdominantRightPanel, "Adf", "010", false, 'D'},
        {ids::DominantLeftPanel, "gbd", "001", false, 'D'},
        {ids::DominantRightPanel, "dFa", "000", false, 'D'},
        {ids::ParallelPanel, "ace", "010", false, 'M'},
        {ids::ParallelScalePanel, "abcdefga", "0010000"}},
       {{ids::SubdominantLeftButton, "F"},
        {ids::SubdominantRightButton, "A#"},
        {ids::DominantLeftButton, "G"},
        {ids::DominantRightButton, "D"},
        {ids::ParallelButton, "A"}},
       {{ids::TonicChordType, 0, "C dur", "C dur"},
        {ids::SubdominantLeftChordType, 0, "F dur", "F dur"},
        {ids::SubdominantRightChordType, 0, "A# dur", "A# dur"},
        {ids::DominantLeftChordType, 0, "G dur", "G dur"},
        {ids::DominantRightChordType, 0, "D dur", "D dur"},
        {ids::ParallelChordType, 0, "A moll", "A moll"}}},
      {"ANaturalMinor",
       {{ids::KeyList, A}, {ids::ScaleKind, 1}},
       {{ids::TonicMajorPanel, "aCe", "010"},
        {ids::TonicMinorPanel, "ace", "010", true},
        {ids::MajorScalePanel, "abCdeFGa", "0010000"},
        {ids::MinorScalePanel, "abcdefga", "0010000"},
        {ids::SubdominantLeftPanel, "dfa", "000", false, 'M'},
        {ids::SubdominantRightPanel, "gAd", "001", false, 'M'},
        {ids::DominantLeftPanel, "egb", "000", false, 'M'},
        {ids::DominantRightPanel, "bdF", "010", false, 'M'},
        {ids::ParallelPanel, "ceg", "000", false, 'D'},
        {ids::ParallelScalePanel, "cdefgabc", "0000000"}},
       {{ids::SubdominantLeftButton, "D"},
        {ids::SubdominantRightButton, "G"},
        {ids::DominantLeftButton, "E"},
        {ids::DominantRightButton, "B"},
        {ids::ParallelButton, "C"}},
       {{ids::TonicChordType, 0, "A moll", "A moll"},
        {ids::SubdominantLeftChordType, 0, "D moll", "D moll"},
        {ids::SubdominantRightChordType, 0, "G moll", "G moll"},
        {ids::DominantLeftChordType, 0, "E moll", "E moll"},
        {ids::DominantRightChordType, 0, "B moll", "B moll"},
        {ids::ParallelChordType, 0, "C dur", "C dur"}}},
      {"HarmonicMinorWithPlainVariants",
       {{ids::ScaleKind, 2}, {ids::SubdominantRightVariant, 0}, {ids::DominantRightVariant, 0}},
       {{ids::TonicMajorPanel, "ceg", "000"},
        {ids::TonicMinorPanel, "cDg", "000", true},
        {ids::MinorScalePanel, "cdDfgGbc", "0000000"},
        {ids::SubdominantLeftPanel, "fGc", "001", false, 'M'},
        {ids::SubdominantRightPanel, "fGc", "001", false, 'M'},
        {ids::DominantLeftPanel, "gbd", "001", false, 'D'},
        {ids::DominantRightPanel, "gbd", "001", false, 'D'},
        {ids::ParallelPanel, "DgA", "000", false, 'D'},
        {ids::ParallelScalePanel, "DfgGAcdD", "0000010"}},
       {{ids::SubdominantLeftButton, "F"},
        {ids::SubdominantRightButton, "F"},
        {ids::DominantLeftButton, "G"},
        {ids::DominantRightButton, "G"},
        {ids::ParallelButton, "D#"}},
       {{ids::TonicChordType, 0, "C moll", "C moll"},
        {ids::SubdominantLeftChordType, 0, "F moll", "F moll"},
        {ids::SubdominantRightChordType, 0, "F moll", "F moll"},
        {ids::DominantLeftChordType, 0, "G dur", "G dur"},
        {ids::DominantRightChordType, 0, "G dur", "G dur"},
        {ids::ParallelChordType, 0, "D# dur", "D# dur"}}},
      {"GSharpMajorTakesEachPanelsOwnFlags",
       {{ids::KeyList, 8}},
       {{ids::TonicMajorPanel, "GcD", "010", true},
        {ids::TonicMinorPanel, "GbD", "001"},
        {ids::MajorScalePanel, "GAcCDfgG", "0010000"},
        {ids::MinorScalePanel, "GAbCDeFG", "0001000"}},
       {{ids::ParallelButton, "F"}},
       {{ids::TonicChordType, 0, "G# dur", "G# dur"}}},
      {"EMajorDrawsTheParallelScaleAsCSharpNaturalMinor",
       {{ids::KeyList, 4}},
       {{ids::ParallelPanel, "CeG", "000", false, 'M'},
        {ids::ParallelScalePanel, "CDeFGabC", "0000000"}},
       {{ids::ParallelButton, "C#"}},
       {{ids::ParallelChordType, 0, "C# moll", "C# moll"}}},
      {"EMelodicMinorUp",
       {{ids::KeyList, 4}, {ids::ScaleKind, 3}},
       {{ids::TonicMajorPanel, "eGb", "000"},
        {ids::TonicMinorPanel, "egb", "000", true},
        {ids::MinorScalePanel, "eFgabCDe", "0000010"},
        {ids::SubdominantLeftPanel, "aCe", "010", false, 'D'},
        {ids::SubdominantRightPanel, "dFa", "000", false, 'D'},
        {ids::DominantLeftPanel, "bDF", "010", false, 'D'},
        {ids::DominantRightPanel, "FAC", "001", false, 'D'},
        {ids::ParallelPanel, "gbd", "001", false, 'D'},
        {ids::ParallelScalePanel, "gabcdeFg", "0001000"}},
       {{ids::SubdominantLeftButton, "A"},
        {ids::SubdominantRightButton, "D"},
        {ids::DominantLeftButton, "B"},
        {ids::DominantRightButton, "F#"},
        {ids::ParallelButton, "G"}},
       {{ids::TonicChordType, 0, "E moll", "E moll"},
        {ids::ParallelChordType, 0, "G dur", "G dur"}}},
      {"PositionSixThenMinorOnTheSubdominantRoot",
       {{ids::SubdominantLeftChordType, 6}, {ids::SubdominantLeftVariant, 2}},
       {{ids::SubdominantLeftPanel, "fGce", "001", false, 'M', 6},
        {ids::SubdominantRightPanel, "Adf", "010", false, 'D'},
        {ids::DominantLeftPanel, "gbd", "001", false, 'D'},
        {ids::DominantRightPanel, "dFa", "000", false, 'D'},
        {ids::ParallelPanel, "ace", "010", false, 'M'}},
       {{ids::SubdominantLeftButton, "F"}},
       {{ids::SubdominantLeftChordType, 6, "F moll", "F mmaj7"}}},
      {"AndBackToThePlainSubdominant",
       {{ids::SubdominantLeftChordType, 6},
        {ids::SubdominantLeftVariant, 2},
        {ids::SubdominantLeftVariant, 0}},
       {{ids::SubdominantLeftPanel, "face", "001", false, 'D', 6}},
       {{ids::SubdominantLeftButton, "F"}},
       {{ids::SubdominantLeftChordType, 6, "F dur", "F maj7"}}},
      {"MinorDominantVariantChangesOnlyItsOwnLabel",
       {{ids::DominantLeftVariant, 2}},
       {{ids::SubdominantLeftPanel, "fac", "001", false, 'D'},
        {ids::SubdominantRightPanel, "Adf", "010", false, 'D'},
        {ids::DominantLeftPanel, "gAd", "001", false, 'M'},
        {ids::DominantRightPanel, "dFa", "000", false, 'D'},
        {ids::ParallelPanel, "ace", "010", false, 'M'}},
       {{ids::DominantLeftButton, "G"}, {ids::DominantRightButton, "D"}},
       {{ids::DominantLeftChordType, 0, "G moll", "G moll"},
        {ids::DominantRightChordType, 0, "D dur", "D dur"}}},
      {"MinorSubdominantVariantChangesOnlyItsOwnLabel",
       {{ids::SubdominantRightVariant, 7}},
       {{ids::SubdominantLeftPanel, "fac", "001", false, 'D'},
        {ids::SubdominantRightPanel, "gAd", "001", false, 'M'},
        {ids::DominantLeftPanel, "gbd", "001", false, 'D'},
        {ids::DominantRightPanel, "dFa", "000", false, 'D'}},
       {{ids::SubdominantLeftButton, "F"}, {ids::SubdominantRightButton, "G"}},
       {{ids::SubdominantRightChordType, 0, "G moll", "G moll"}}},
      {"ParallelOfTheSubdominantLeavesTheLeftCaptionOnF",
       {{ids::SubdominantLeftVariant, 3}, {ids::SubdominantRightVariant, 3}},
       {{ids::SubdominantLeftPanel, "dfa", "000", false, 'M'},
        {ids::SubdominantRightPanel, "dfa", "000", false, 'M'}},
       {{ids::SubdominantLeftButton, "F"},
        {ids::SubdominantRightButton, "D"},
        {ids::DominantLeftButton, "G"},
        {ids::DominantRightButton, "D"}},
       {{ids::SubdominantLeftChordType, 0, "D moll", "D moll"},
        {ids::SubdominantRightChordType, 0, "D moll", "D moll"}}},
      {"ChangingTheKeyKeepsEveryChordTypePosition",
       {{ids::TonicChordType, 3}, {ids::DominantLeftChordType, 6}, {ids::KeyList, G}},
       {{ids::TonicMajorPanel, "gbdea", "001", true, 0, 3},
        {ids::TonicMinorPanel, "gAdf", "001", false, 0, 3},
        {ids::DominantLeftPanel, "dFaC", "000", false, 'D', 6},
        {ids::SubdominantLeftPanel, "ceg", "000", false, 'D'}},
       {{ids::SubdominantLeftButton, "C"},
        {ids::DominantLeftButton, "D"},
        {ids::ParallelButton, "E"}},
       {{ids::TonicChordType, 3, "G dur", "G 6/9"},
        {ids::DominantLeftChordType, 6, "D dur", "D maj7"},
        {ids::SubdominantLeftChordType, 0, "C dur", "C dur"}}},
  };
  return cases;
}

// Joins the board and form of the fixture with one row of the table; each case gets a new board.
class RefreshCaseTest : public BoardTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshCaseTest, ShowsTheBoard) {
  const RefreshCase& c = GetParam();
  StartUp();
  // The selections are made one after the other as a user would, so later ones act on lists that
  // earlier ones have already refilled.
  for (const Selection& s : c.userSelections) UserSelects(s.id, s.position);

  for (const PanelExpect& p : c.panels) {
    SCOPED_TRACE(::testing::Message() << "panel " << p.id);
    EXPECT_TRUE(PanelPicture(p.id) == PictureOf(p.letters, p.flags, p.redFrame));
    // Dereferenced without a check: a case may only name ids from the table of chord and scale
    // panels.
    const ChordPanel& row = *FindChordPanel(p.id);
    // The tonic and scale panels have no such label, which is why their rows leave the letter at
    // 0.
    if (row.qualityLabel != NoId) {
      EXPECT_EQ(form.Text(row.qualityLabel), std::string(1, p.label));
    }
    if (row.kind == PanelKind::Scale) {
      // A scale is drawn but cannot be pressed as a chord, so it must have no play state, and the
      // comparison below would not apply to it.
      EXPECT_FALSE(board.PlayState(p.id).has_value());
      continue;
    }
    const std::optional<PanelPlayState> state = board.PlayState(p.id);
    // Stops before the optional is dereferenced; an empty one would be undefined to read.
    ASSERT_TRUE(state.has_value());
    // The minor tonic panel has no label to tell its quality, so it is recognised by its id. It
    // stays minor in each scale, and the major tonic panel stays major.
    const bool minor = p.id == ids::TonicMinorPanel || p.label == 'M';
    EXPECT_EQ(*state,
              (PanelPlayState{p.chordType, minor ? ChordQuality::Minor : ChordQuality::Major,
                              FindKeyByRoot(p.letters[0])}));
  }
  for (const auto& [button, caption] : c.captions) EXPECT_EQ(form.Text(button), caption) << button;
  for (const ListExpect& l : c.lists) {
    SCOPED_TRACE(::testing::Message() << "list " << l.id);
    // The first item is the plain triad and ends in "moll" only in the minor lists, so it tells
    // which list the control should hold.
    const bool minorList = l.first.ends_with(" moll");
    // Asserted because the lines below read items by position. The count also catches a control
    // that still holds the items of the other list.
    ASSERT_EQ(form.ItemCount(l.id),
              static_cast<int>(ChordTypeCountOf(minorList ? ChordList::Minor : ChordList::Major)));
    EXPECT_EQ(form.Selection(l.id), l.selection);
    // Item texts may be padded with blanks on the right; only the name before them is compared.
    EXPECT_EQ(TrimmedRight(form.ItemText(l.id, 0)), l.first);
    EXPECT_EQ(TrimmedRight(form.ItemText(l.id, l.selection)), l.selected);
  }
  EXPECT_TRUE(form.DrawingBalanced());
}

// The generator turns the name of a case into the name of its test, so names have to be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Board, RefreshCaseTest, ::testing::ValuesIn(RefreshCases()),
                         [](const auto& info) { return info.param.name; });

// Every chord and scale panel of the start-up board, with every play state.
std::vector<std::optional<PanelPlayState>> PlayStates(const ChordBoard& board) {
  std::vector<std::optional<PanelPlayState>> states;
  // Scale panels add an empty entry, so two results can be compared position by position, and a
  // scale panel that gained a play state would show as a difference.
  for (const ChordPanel& panel : ChordPanels) states.push_back(board.PlayState(panel.id));
  return states;
}

TEST_F(BoardTest, ARefreshWithoutAnyChangeLeavesEverythingAsItWas) {
  StartUp();
  // Key, scale and one chord type are moved off their start-up positions first, so a refresh that
  // fell back to the defaults would be noticed.
  UserSelects(ids::KeyList, A);
  UserSelects(ids::ScaleKind, 3);
  UserSelects(ids::DominantRightChordType, 9);
  const FakeForm::Snapshot before = form.TakeSnapshot();
  const auto statesBefore = PlayStates(board);

  board.RefreshBoard();

  EXPECT_TRUE(form.TakeSnapshot() == before);
  EXPECT_EQ(PlayStates(board), statesBefore);
}

TEST_F(BoardTest, TheBoardKeepsNothingOfAnEarlierKey) {
  StartUp();
  const FakeForm::Snapshot startUp = form.TakeSnapshot();
  const auto statesAtStartUp = PlayStates(board);

  UserSelects(ids::KeyList, A);
  UserSelects(ids::ScaleKind, 1);
  // If the selections had changed nothing, the comparison with the start-up board at the end would
  // pass without proving anything.
  ASSERT_FALSE(form.TakeSnapshot() == startUp);
  // Scale and key go back one at a time, so the board also passes through A major on its way to C.
  // Whatever one of these refreshes failed to replace would remain in the final snapshot.
  UserSelects(ids::ScaleKind, 0);
  UserSelects(ids::KeyList, C);

  EXPECT_TRUE(form.TakeSnapshot() == startUp);
  EXPECT_EQ(PlayStates(board), statesAtStartUp);
}

// A key list left without a selection changes nothing: the board and its view stay as they were.
TEST_F(BoardTest, AKeyListWithoutASelectionChangesNothing) {
  StartUp();
  // With A minor on the board, a missing selection that was read as the first key would change
  // both the picture and the play states.
  UserSelects(ids::KeyList, A);
  UserSelects(ids::ScaleKind, 1);
  const FakeForm::Snapshot before = form.TakeSnapshot();
  const auto statesBefore = PlayStates(board);

  UserSelects(ids::KeyList, -1);

  EXPECT_TRUE(form.TakeSnapshot() == before);
  EXPECT_EQ(PlayStates(board), statesBefore);
  EXPECT_TRUE(form.DrawingBalanced());
}

TEST_F(BoardTest, TheInitialSelectionsStartNoRefresh) {
  // Called without a refresh after it, so everything checked up to the RefreshBoard below comes
  // from the selections alone.
  board.InitialSelections();
  EXPECT_FALSE(board.HasRefreshed());
  EXPECT_EQ(form.DrawingSessions(), 0);
  EXPECT_EQ(KeyShown(), "C");
  EXPECT_EQ(form.Selection(ids::ScaleKind), 0);
  EXPECT_EQ(form.Selection(ids::SubdominantLeftVariant), 0);
  EXPECT_EQ(form.Selection(ids::DominantLeftVariant), 0);
  // The right-hand variants start at 6, not at 0. In C this gives the right panels A# and D, the
  // subdominant of F and the dominant of G.
  EXPECT_EQ(form.Selection(ids::SubdominantRightVariant), 6);
  EXPECT_EQ(form.Selection(ids::DominantRightVariant), 6);
  // The chord-type lists depend on the chords and are therefore still empty; the first refresh
  // fills them and selects their first item.
  EXPECT_EQ(form.ItemCount(ids::TonicChordType), 0);
  for (const ChordPanel& panel : ChordPanels) EXPECT_FALSE(board.PlayState(panel.id).has_value());

  board.RefreshBoard();
  for (int list :
       {ids::TonicChordType, ids::SubdominantLeftChordType, ids::DominantLeftChordType,
        ids::ParallelChordType, ids::SubdominantRightChordType, ids::DominantRightChordType})
    EXPECT_EQ(form.Selection(list), 0) << list;
}

TEST_F(BoardTest, TheKeyListIsFilledOnceAndKeepsItsTwelveNames) {
  board.InitialSelections();
  // The list is already full from the call before, and the next line is one more chance to fill
  // it; a list that was appended to would hold more than twelve names.
  board.FillKeyList();
  board.InitialSelections();
  // Asserted so that the loop does not ask for items that are not there.
  ASSERT_EQ(form.ItemCount(ids::KeyList), 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(form.ItemText(ids::KeyList, i), KeyListNames[i]);
}

TEST_F(BoardTest, AnotherInitialUpdateResetsTheSelectorsButKeepsTheChordTypes) {
  StartUp();
  UserSelects(ids::KeyList, A);
  UserSelects(ids::ScaleKind, 4);
  UserSelects(ids::DominantRightVariant, 3);
  UserSelects(ids::ParallelChordType, 5);
  // A modulation leaves one entry in the history, which gives InitialSelections something to
  // clear.
  board.Modulate(ids::DominantLeftButton);
  ASSERT_EQ(history.Size(), 1u);

  board.InitialSelections();

  EXPECT_TRUE(history.Empty());
  EXPECT_EQ(KeyShown(), "C");
  EXPECT_EQ(form.Selection(ids::ScaleKind), 0);
  EXPECT_EQ(form.Selection(ids::DominantRightVariant), 6);
  // The chord type is the one choice here that outlives the reset. The refresh that follows has to
  // keep position 5 and pass it on to the play state.
  EXPECT_EQ(form.Selection(ids::ParallelChordType), 5);
  board.RefreshBoard();
  EXPECT_EQ(board.PlayState(ids::ParallelPanel)->chordType, 5);
}

// The ids given to the base are the controls the form lacks: a panel, a chord-type list, a button
// and a label, each belonging to a different step of the refresh.
class BoardWithMissingControls : public BoardTest {
 protected:
  BoardWithMissingControls()
      : BoardTest({ids::SubdominantRightPanel, ids::ParallelChordType, ids::DominantRightButton,
                   ids::ParallelLabel}) {}
};

TEST_F(BoardWithMissingControls, TheRestOfTheBoardIsStillDrawnAndRecorded) {
  StartUp();
  EXPECT_TRUE(PanelPicture(ids::TonicMajorPanel) == PictureOf("ceg", "000", true));
  // The right dominant loses only its button, and the parallel panel its list and label; both
  // pictures still have to be drawn.
  EXPECT_TRUE(PanelPicture(ids::DominantRightPanel) == PictureOf("dFa", "000"));
  EXPECT_TRUE(PanelPicture(ids::ParallelPanel) == PictureOf("ace", "010"));
  EXPECT_TRUE(PanelPicture(ids::ParallelScalePanel) == PictureOf("abcdefga", "0010000"));
  EXPECT_EQ(form.Text(ids::SubdominantRightButton), "A#");
  // The label that would show M is absent, so the quality comes from the board's own computation.
  EXPECT_EQ(board.PlayState(ids::ParallelPanel)->quality, ChordQuality::Minor);
  // This panel cannot be drawn, yet its play state is recorded. The upper-case letter stands for A
  // sharp, its root in C major.
  EXPECT_EQ(board.PlayState(ids::SubdominantRightPanel)->key, FindKeyByRoot('A'));
}

class BoardWithoutKeyList : public BoardTest {
 protected:
  BoardWithoutKeyList() : BoardTest({ids::KeyList}) {}
};

// The key is the board's, not the list's: a view without the list still shows the board.
TEST_F(BoardWithoutKeyList, ShowsTheBoardsKey) {
  StartUp();
  EXPECT_TRUE(PanelPicture(ids::TonicMajorPanel) == PictureOf("ceg", "000", true));
  EXPECT_EQ(board.PlayState(ids::TonicMajorPanel)->key, FindKeyByRoot('c'));
  // The parallel of C major is A minor, so the label reads M as it does with the list present.
  EXPECT_EQ(form.Text(ids::ParallelLabel), "M");
  EXPECT_TRUE(form.DrawingBalanced());
}

}  // namespace
}  // namespace kiravo::testing
