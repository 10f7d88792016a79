// The board in words: each panel's chord or scale as its picture shows it, and where the
// modulation buttons and back arrows lead, on the start-up board and after a few changes.
#include "board/panel_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/board/board_fixture.h"

namespace kiravo::testing {
namespace {

class PanelTextsTest : public BoardTest {};

struct PanelTextRow {
  int panel;
  const char* text;
};

TEST_F(PanelTextsTest, BeforeTheFirstRefreshNothingIsSaid) {
  board.InitialSelections();
  EXPECT_EQ(PanelContentText(board, ids::TonicMajorPanel, NoteNaming::Sharps), "");
  EXPECT_EQ(PanelContentText(board, ids::MajorScalePanel, NoteNaming::Sharps), "");
  EXPECT_EQ(board.PanelRoot(ids::TonicMajorPanel), std::nullopt);
}

TEST_F(PanelTextsTest, TheStartUpBoardInEachPanel) {
  StartUp();
  // Row format: panel, its text. 1032 shows the major scale on the parallel's key, as its picture.
  const PanelTextRow rows[] = {
      {ids::TonicMajorPanel, "C dur: C, E, G"},
      {ids::TonicMinorPanel, "C moll: C, D#, G"},
      {ids::MajorScalePanel, "C dur: C, D, E, F, G, A, B, C"},
      {ids::MinorScalePanel, "C moll (rein): C, D, D#, F, G, G#, A#, C"},
      {ids::SubdominantLeftPanel, "F dur: F, A, C"},
      {ids::SubdominantRightPanel, "A# dur: A#, D, F"},
      {ids::DominantLeftPanel, "G dur: G, B, D"},
      {ids::DominantRightPanel, "D dur: D, F#, A"},
      {ids::ParallelPanel, "A moll: A, C, E"},
      {ids::ParallelScalePanel, "A moll (rein): A, B, C, D, E, F, G, A"},
  };
  for (const PanelTextRow& row : rows) {
    EXPECT_EQ(PanelContentText(board, row.panel, NoteNaming::Sharps), row.text) << row.panel;
  }
  EXPECT_EQ(PanelContentText(board, ids::KeyList, NoteNaming::Sharps), "");
}

TEST_F(PanelTextsTest, ChordsAndScalesAreSpelledInTheBoardsKeyAndNamingSystem) {
  StartUp();
  EXPECT_EQ(PanelContentText(board, ids::TonicMinorPanel, NoteNaming::International),
            "C moll: C, Eb, G");
  EXPECT_EQ(PanelContentText(board, ids::SubdominantRightPanel, NoteNaming::German),
            "B dur: B, D, F");
  UserSelects(ids::KeyList, 2);    // D
  UserSelects(ids::ScaleKind, 2);  // moll (harmonisch)
  EXPECT_EQ(PanelContentText(board, ids::MinorScalePanel, NoteNaming::German),
            "D moll (harmonisch): D, E, F, G, A, B, Cis, D");
  EXPECT_EQ(PanelContentText(board, ids::MajorScalePanel, NoteNaming::German),
            "D dur: D, E, Fis, G, A, H, Cis, D");
  EXPECT_EQ(PanelContentText(board, ids::TonicMinorPanel, NoteNaming::German), "D moll: D, F, A");
}

TEST_F(PanelTextsTest, ButtonsAndArrowsNameTheKeyTheyLeadTo) {
  StartUp();
  EXPECT_EQ(ModulationTargetName(board, ids::SubdominantLeftButton, NoteNaming::Sharps), "F");
  EXPECT_EQ(ModulationTargetName(board, ids::SubdominantRightButton, NoteNaming::Sharps), "A#");
  EXPECT_EQ(ModulationTargetName(board, ids::SubdominantRightButton, NoteNaming::German), "B");
  EXPECT_EQ(ModulationTargetName(board, ids::ParallelButton, NoteNaming::Sharps), "A");
  EXPECT_EQ(ModulationTargetName(board, ids::TonicMajorPanel, NoteNaming::Sharps), "");
  EXPECT_EQ(ReturnTargetName(board, NoteNaming::Sharps), "");

  // The target is where Modulate goes.
  EXPECT_EQ(board.ModulationTarget(ids::DominantRightButton), 2);
  board.Modulate(ids::DominantRightButton);
  EXPECT_EQ(KeyShown(), "D");
  EXPECT_EQ(ReturnTargetName(board, NoteNaming::Sharps), "C");
  board.Modulate(ids::SubdominantRightButton);  // the double subdominant of D: C
  EXPECT_EQ(ReturnTargetName(board, NoteNaming::Sharps), "D");
  board.ReturnToLastKey();
  EXPECT_EQ(ReturnTargetName(board, NoteNaming::Sharps), "C");
}

TEST_F(PanelTextsTest, EveryRefreshTellsItsListener) {
  int refreshes = 0;
  board.OnRefresh([&] { ++refreshes; });
  StartUp();
  board.Modulate(ids::SubdominantLeftButton);
  board.ReturnToLastKey();
  board.ReturnToLastKey();  // nothing left to return to: no refresh
  EXPECT_EQ(refreshes, 3);
}

}  // namespace
}  // namespace kiravo::testing
