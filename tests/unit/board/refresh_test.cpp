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

constexpr int C = 0, G = 7, A = 9;

struct Selection {
  int id;
  int position;
};

// One panel as it should look: its marked notes, the red frame, and for a function or parallel
// panel the quality its label names. A chord panel also plays its chord type on the first letter.
struct PanelExpect {
  int id;
  std::string_view letters;
  std::string_view flags;
  bool redFrame = false;
  char label = 0;  // 'D' or 'M'; 0 for the tonic and scale panels
  int16_t chordType = 0;
};

// A chord-type selector: its selection, its first item (which list it holds) and the selected item.
struct ListExpect {
  int id;
  int selection;
  std::string_view first;
  std::string_view selected;
};

struct RefreshCase {
  std::string name;
  std::vector<Selection> userSelections;  // after start-up, each followed by a refresh
  std::vector<PanelExpect> panels;
  std::vector<std::pair<int, std::string_view>> captions;
  std::vector<ListExpect> lists;
};

void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.name; }

std::string TrimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

const std::vector<RefreshCase>& RefreshCases() {
  static const std::vector<RefreshCase> cases = {
      {"StartUp",
       {},
       {{1002, "ceg", "000", true},
        {1003, "cDg", "000"},
        {1004, "cdefgabc", "0000000"},
        {1005, "cdDfgGAc", "0000000"},
        {1019, "fac", "001", false, 'D'},
        {1020, "Adf", "010", false, 'D'},
        {1007, "gbd", "001", false, 'D'},
        {1008, "dFa", "000", false, 'D'},
        {1031, "ace", "010", false, 'M'},
        {1032, "abCdeFGa", "0010000"}},
       {{1046, "F"}, {1048, "A#"}, {1045, "G"}, {1051, "D"}, {1047, "A"}},
       {{1075, 0, "C dur", "C dur"},
        {1065, 0, "F dur", "F dur"},
        {1077, 0, "A# dur", "A# dur"},
        {1066, 0, "G dur", "G dur"},
        {1082, 0, "D dur", "D dur"},
        {1067, 0, "A moll", "A moll"}}},
      {"ANaturalMinor",
       {{ids::KeyList, A}, {ids::ScaleKind, 1}},
       {{1002, "aCe", "010"},
        {1003, "ace", "010", true},
        {1004, "abCdeFGa", "0010000"},
        {1005, "abcdefga", "0010000"},
        {1019, "dfa", "000", false, 'M'},
        {1020, "gAd", "001", false, 'M'},
        {1007, "egb", "000", false, 'M'},
        {1008, "bdF", "010", false, 'M'},
        {1031, "FAC", "001", false, 'D'},
        {1032, "FGabCdeF", "0000100"}},
       {{1046, "D"}, {1048, "G"}, {1045, "E"}, {1051, "B"}, {1047, "F#"}},
       {{1075, 0, "A moll", "A moll"},
        {1065, 0, "D moll", "D moll"},
        {1077, 0, "G moll", "G moll"},
        {1066, 0, "E moll", "E moll"},
        {1082, 0, "B moll", "B moll"},
        {1067, 0, "F# dur", "F# dur"}}},
      {"HarmonicMinorWithPlainVariants",
       {{ids::ScaleKind, 2}, {ids::SubdominantRightVariant, 0}, {ids::DominantRightVariant, 0}},
       {{1002, "ceg", "000"},
        {1003, "cDg", "000", true},
        {1005, "cdDfgGbc", "0000000"},
        {1019, "fGc", "001", false, 'M'},
        {1020, "fGc", "001", false, 'M'},
        {1007, "gbd", "001", false, 'D'},
        {1008, "gbd", "001", false, 'D'},
        {1031, "aCe", "010", false, 'D'},
        {1032, "abcdefGa", "0010000"}},
       {{1046, "F"}, {1048, "F"}, {1045, "G"}, {1051, "G"}, {1047, "A"}},
       {{1075, 0, "C moll", "C moll"},
        {1065, 0, "F moll", "F moll"},
        {1077, 0, "F moll", "F moll"},
        {1066, 0, "G dur", "G dur"},
        {1082, 0, "G dur", "G dur"},
        {1067, 0, "A dur", "A dur"}}},
      {"GSharpMajorTakesEachPanelsOwnFlags",
       {{ids::KeyList, 8}},
       {{1002, "GcD", "010", true},
        {1003, "GbD", "001"},
        {1004, "GAcCDfgG", "0010000"},
        {1005, "GAbCDeFG", "0001000"}},
       {{1047, "F"}},
       {{1075, 0, "G# dur", "G# dur"}}},
      {"EMajorDrawsTheParallelScaleWithMajorFlags",
       {{ids::KeyList, 4}},
       {{1031, "CeG", "000", false, 'M'}, {1032, "CDfFGAcC", "0000001"}},
       {{1047, "C#"}},
       {{1067, 0, "C# moll", "C# moll"}}},
      {"EMelodicMinorUp",
       {{ids::KeyList, 4}, {ids::ScaleKind, 3}},
       {{1002, "eGb", "000"},
        {1003, "egb", "000", true},
        {1005, "eFgabCDe", "0000010"},
        {1019, "aCe", "010", false, 'D'},
        {1020, "dFa", "000", false, 'D'},
        {1007, "bDF", "010", false, 'D'},
        {1008, "FAC", "001", false, 'D'},
        {1031, "CfG", "000", false, 'D'},
        {1032, "CDeFGAcC", "0000000"}},
       {{1046, "A"}, {1048, "D"}, {1045, "B"}, {1051, "F#"}, {1047, "C#"}},
       {{1075, 0, "E moll", "E moll"}, {1067, 0, "C# dur", "C# dur"}}},
      {"PositionSixThenMinorOnTheSubdominantRoot",
       {{ids::SubdominantLeftChordType, 6}, {ids::SubdominantLeftVariant, 2}},
       {{1019, "fGce", "001", false, 'M', 6},
        {1020, "Adf", "010", false, 'D'},
        {1007, "gbd", "001", false, 'D'},
        {1008, "dFa", "000", false, 'D'},
        {1031, "ace", "010", false, 'M'}},
       {{1046, "F"}},
       {{1065, 6, "F moll", "F mmaj7"}}},
      {"AndBackToThePlainSubdominant",
       {{ids::SubdominantLeftChordType, 6},
        {ids::SubdominantLeftVariant, 2},
        {ids::SubdominantLeftVariant, 0}},
       {{1019, "face", "001", false, 'D', 6}},
       {{1046, "F"}},
       {{1065, 6, "F dur", "F maj7"}}},
      {"MinorDominantVariantChangesOnlyItsOwnLabel",
       {{ids::DominantLeftVariant, 2}},
       {{1019, "fac", "001", false, 'D'},
        {1020, "Adf", "010", false, 'D'},
        {1007, "gAd", "001", false, 'M'},
        {1008, "dFa", "000", false, 'D'},
        {1031, "ace", "010", false, 'M'}},
       {{1045, "G"}, {1051, "D"}},
       {{1066, 0, "G moll", "G moll"}, {1082, 0, "D dur", "D dur"}}},
      {"MinorSubdominantVariantChangesOnlyItsOwnLabel",
       {{ids::SubdominantRightVariant, 7}},
       {{1019, "fac", "001", false, 'D'},
        {1020, "gAd", "001", false, 'M'},
        {1007, "gbd", "001", false, 'D'},
        {1008, "dFa", "000", false, 'D'}},
       {{1046, "F"}, {1048, "G"}},
       {{1077, 0, "G moll", "G moll"}}},
      {"ParallelOfTheSubdominantLeavesTheLeftCaptionOnF",
       {{ids::SubdominantLeftVariant, 3}, {ids::SubdominantRightVariant, 3}},
       {{1019, "dfa", "000", false, 'M'}, {1020, "dfa", "000", false, 'M'}},
       {{1046, "F"}, {1048, "D"}, {1045, "G"}, {1051, "D"}},
       {{1065, 0, "D moll", "D moll"}, {1077, 0, "D moll", "D moll"}}},
      {"ChangingTheKeyKeepsEveryChordTypePosition",
       {{ids::TonicChordType, 3}, {ids::DominantLeftChordType, 6}, {ids::KeyList, G}},
       {{1002, "gbdea", "001", true, 0, 3},
        {1003, "gAdf", "001", false, 0, 3},
        {1007, "dFaC", "000", false, 'D', 6},
        {1019, "ceg", "000", false, 'D'}},
       {{1046, "C"}, {1045, "D"}, {1047, "E"}},
       {{1075, 3, "G dur", "G 6/9"}, {1066, 6, "D dur", "D maj7"}, {1065, 0, "C dur", "C dur"}}},
  };
  return cases;
}

class RefreshCaseTest : public BoardTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshCaseTest, ShowsTheBoard) {
  const RefreshCase& c = GetParam();
  StartUp();
  for (const Selection& s : c.userSelections) UserSelects(s.id, s.position);

  for (const PanelExpect& p : c.panels) {
    SCOPED_TRACE(::testing::Message() << "panel " << p.id);
    EXPECT_TRUE(PanelPicture(p.id) == PictureOf(p.letters, p.flags, p.redFrame));
    const ChordPanel& row = *FindChordPanel(p.id);
    if (row.qualityLabel != NoId) {
      EXPECT_EQ(form.text(row.qualityLabel), std::string(1, p.label));
    }
    if (row.kind == PanelKind::Scale) {
      EXPECT_FALSE(board.playState(p.id).has_value());
      continue;
    }
    const std::optional<PanelPlayState> state = board.playState(p.id);
    ASSERT_TRUE(state.has_value());
    const bool minor = p.id == ids::TonicMinorPanel || p.label == 'M';
    EXPECT_EQ(*state,
              (PanelPlayState{p.chordType, minor ? ChordQuality::Minor : ChordQuality::Major,
                              FindKeyByRoot(p.letters[0])}));
  }
  for (const auto& [button, caption] : c.captions) EXPECT_EQ(form.text(button), caption) << button;
  for (const ListExpect& l : c.lists) {
    SCOPED_TRACE(::testing::Message() << "list " << l.id);
    ASSERT_EQ(form.itemCount(l.id), 12);
    EXPECT_EQ(form.selection(l.id), l.selection);
    EXPECT_EQ(TrimmedRight(form.itemText(l.id, 0)), l.first);
    EXPECT_EQ(TrimmedRight(form.itemText(l.id, l.selection)), l.selected);
  }
  EXPECT_TRUE(form.drawingBalanced());
}

INSTANTIATE_TEST_SUITE_P(Board, RefreshCaseTest, ::testing::ValuesIn(RefreshCases()),
                         [](const auto& info) { return info.param.name; });

// Every chord and scale panel of the start-up board, with every play state.
std::vector<std::optional<PanelPlayState>> PlayStates(const ChordBoard& board) {
  std::vector<std::optional<PanelPlayState>> states;
  for (const ChordPanel& panel : ChordPanels) states.push_back(board.playState(panel.id));
  return states;
}

TEST_F(BoardTest, ARefreshWithoutAnyChangeLeavesEverythingAsItWas) {
  StartUp();
  UserSelects(ids::KeyList, A);
  UserSelects(ids::ScaleKind, 3);
  UserSelects(ids::DominantRightChordType, 9);
  const FakeForm::Snapshot before = form.snapshot();
  const auto statesBefore = PlayStates(board);

  board.RefreshBoard();

  EXPECT_TRUE(form.snapshot() == before);
  EXPECT_EQ(PlayStates(board), statesBefore);
}

TEST_F(BoardTest, TheBoardKeepsNothingOfAnEarlierKey) {
  StartUp();
  const FakeForm::Snapshot startUp = form.snapshot();
  const auto statesAtStartUp = PlayStates(board);

  UserSelects(ids::KeyList, A);
  UserSelects(ids::ScaleKind, 1);
  ASSERT_FALSE(form.snapshot() == startUp);
  UserSelects(ids::ScaleKind, 0);
  UserSelects(ids::KeyList, C);

  EXPECT_TRUE(form.snapshot() == startUp);
  EXPECT_EQ(PlayStates(board), statesAtStartUp);
}

TEST_F(BoardTest, WithoutASelectedKeyOnlyTheLabelsChange) {
  StartUp();
  UserSelects(ids::KeyList, A);
  UserSelects(ids::ScaleKind, 1);
  const FakeForm::Snapshot before = form.snapshot();
  const auto statesBefore = PlayStates(board);

  UserSelects(ids::KeyList, -1);

  for (int label : {1064, 1006, 1076, 1009, 1030}) EXPECT_EQ(form.text(label), "D") << label;
  FakeForm::Snapshot after = form.snapshot();
  EXPECT_TRUE(after.image == before.image);
  for (int id : {1064, 1006, 1076, 1009, 1030, ids::KeyList}) {
    after.controls.at(id) = before.controls.at(id);
  }
  EXPECT_TRUE(after == before);
  EXPECT_EQ(PlayStates(board), statesBefore);
  EXPECT_TRUE(form.drawingBalanced());
}

TEST_F(BoardTest, TheInitialSelectionsStartNoRefresh) {
  board.InitialSelections();
  EXPECT_FALSE(board.hasRefreshed());
  EXPECT_EQ(form.drawingSessions(), 0);
  EXPECT_EQ(KeyShown(), "C");
  EXPECT_EQ(form.selection(ids::ScaleKind), 0);
  EXPECT_EQ(form.selection(ids::SubdominantLeftVariant), 0);
  EXPECT_EQ(form.selection(ids::DominantLeftVariant), 0);
  EXPECT_EQ(form.selection(ids::SubdominantRightVariant), 6);
  EXPECT_EQ(form.selection(ids::DominantRightVariant), 6);
  EXPECT_EQ(form.itemCount(ids::TonicChordType), 0);
  for (const ChordPanel& panel : ChordPanels) EXPECT_FALSE(board.playState(panel.id).has_value());

  board.RefreshBoard();
  for (int list : {1075, 1065, 1066, 1067, 1077, 1082}) EXPECT_EQ(form.selection(list), 0) << list;
}

TEST_F(BoardTest, TheKeyListIsFilledOnceAndKeepsItsTwelveNames) {
  board.InitialSelections();
  board.FillKeyList();
  board.InitialSelections();
  ASSERT_EQ(form.itemCount(ids::KeyList), 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(form.itemText(ids::KeyList, i), KeyListNames[i]);
}

TEST_F(BoardTest, AnotherInitialUpdateResetsTheSelectorsButKeepsTheChordTypes) {
  StartUp();
  UserSelects(ids::KeyList, A);
  UserSelects(ids::ScaleKind, 4);
  UserSelects(ids::DominantRightVariant, 3);
  UserSelects(ids::ParallelChordType, 5);
  board.Modulate(ids::DominantLeftButton);
  ASSERT_EQ(history.size(), 1u);

  board.InitialSelections();

  EXPECT_TRUE(history.empty());
  EXPECT_EQ(KeyShown(), "C");
  EXPECT_EQ(form.selection(ids::ScaleKind), 0);
  EXPECT_EQ(form.selection(ids::DominantRightVariant), 6);
  EXPECT_EQ(form.selection(ids::ParallelChordType), 5);
  board.RefreshBoard();
  EXPECT_EQ(board.playState(ids::ParallelPanel)->chordType, 5);
}

class BoardWithMissingControls : public BoardTest {
 protected:
  BoardWithMissingControls()
      : BoardTest({ids::SubdominantRightPanel, ids::ParallelChordType, ids::DominantRightButton,
                   ids::ParallelLabel}) {}
};

TEST_F(BoardWithMissingControls, TheRestOfTheBoardIsStillDrawnAndRecorded) {
  StartUp();
  EXPECT_TRUE(PanelPicture(ids::TonicMajorPanel) == PictureOf("ceg", "000", true));
  EXPECT_TRUE(PanelPicture(ids::DominantRightPanel) == PictureOf("dFa", "000"));
  EXPECT_TRUE(PanelPicture(ids::ParallelPanel) == PictureOf("ace", "010"));
  EXPECT_TRUE(PanelPicture(ids::ParallelScalePanel) == PictureOf("abCdeFGa", "0010000"));
  EXPECT_EQ(form.text(ids::SubdominantRightButton), "A#");
  EXPECT_EQ(board.playState(ids::ParallelPanel)->quality, ChordQuality::Minor);
  EXPECT_EQ(board.playState(ids::SubdominantRightPanel)->key, FindKeyByRoot('A'));
}

class BoardWithoutKeyList : public BoardTest {
 protected:
  BoardWithoutKeyList() : BoardTest({ids::KeyList}) {}
};

TEST_F(BoardWithoutKeyList, DrawsNothingAndRecordsNothing) {
  StartUp();
  EXPECT_TRUE(form.image() == RgbImage(617, 434, FakeForm::Background));
  EXPECT_FALSE(board.playState(ids::TonicMajorPanel).has_value());
  EXPECT_EQ(form.text(ids::ParallelLabel), "D");
  EXPECT_TRUE(form.drawingBalanced());
}

}  // namespace
}  // namespace kiravo::testing
