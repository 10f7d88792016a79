// Voicings of the chord panels: what a press plays, what the picture shows, the chord played last.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "harmony/voicing.h"
#include "tests/unit/board/board_fixture.h"

namespace kiravo::testing {
namespace {

using Notes = std::vector<int16_t>;

// One case: the key and the chord before, the panel pressed with its voicing, and what must then
// be played and drawn. Keys count semitones up from C, so 11 is B. In letters an upper-case letter
// is the sharp of its note. A 1 in flags stands at the letter where the chord passes into the next
// octave: "egc" does so at its c, hence "001".
struct PanelVoicing {
  std::string name;
  int key;
  int panel;
  Voicing voicing;
  int playedBefore;  // the panel pressed before, NoId for none
  Notes notes;       // what the press plays at "+5"
  std::string_view letters;
  std::string_view flags;
};

// gtest finds this overload through the namespace of the type and prints the name of a failing
// case instead of its raw bytes.
void PrintTo(const PanelVoicing& c, std::ostream* os) { *os << c.name; }

// An inversion lifts the lowest notes by an octave: 60, 64, 67 becomes 64, 67, 72. The second
// inversion of B would be 78, 83, 87 that way and is played twelve lower. Open lifts the middle
// note alone, so 60, 63, 67 becomes 60, 67, 75. Nearest goes by the semitones the notes move from
// the chord before: from C major, D G B costs 2 + 3 + 4 = 9, but G B D costs 21.
const std::vector<PanelVoicing> PanelVoicings = {
    {"GrundstellungIsTheParts", 0, ids::TonicMajorPanel, Voicing::RootPosition, NoId,
     {60, 64, 67}, "ceg", "000"},
    {"FirstInversion", 0, ids::TonicMajorPanel, Voicing::FirstInversion, NoId, {64, 67, 72},
     "egc", "001"},
    {"SecondInversionOfBMovesDownAnOctave", 11, ids::TonicMajorPanel, Voicing::SecondInversion,
     NoId, {66, 71, 75}, "FbD", "001"},
    {"ThirdInversionOfATriadPlaysGrundstellung", 0, ids::DominantLeftPanel,
     Voicing::ThirdInversion, NoId, {67, 71, 74}, "gbd", "001"},
    {"WeiteLageOfTheMinorTonic", 0, ids::TonicMinorPanel, Voicing::Open, NoId, {60, 67, 75},
     "cgD", "001"},
    {"NearestWithoutAChordBeforeIsGrundstellung", 0, ids::SubdominantLeftPanel, Voicing::Nearest,
     NoId, {65, 69, 72}, "fac", "001"},
    {"FNearestAfterC", 0, ids::SubdominantLeftPanel, Voicing::Nearest, ids::TonicMajorPanel,
     {60, 65, 69}, "cfa", "000"},
    {"GNearestAfterC", 0, ids::DominantLeftPanel, Voicing::Nearest, ids::TonicMajorPanel,
     {62, 67, 71}, "dgb", "000"},
};

class PanelVoicingTest : public BoardTest, public ::testing::WithParamInterface<PanelVoicing> {};

TEST_P(PanelVoicingTest, PlaysAndShowsTheVoicedChord) {
  const PanelVoicing& c = GetParam();
  StartUp();
  UserSelects(ids::KeyList, c.key);
  board.SetVoicing(c.panel, c.voicing);
  if (c.playedBefore != NoId) {
    // A panel that plays nothing records no chord, and the Nearest cases would then test their
    // fallback; so the case stops here if that happens.
    ASSERT_TRUE(board.StartChord(c.playedBefore).has_value());
  }
  // The picture compared below has to be drawn after both the voicing and the chord before are in
  // place.
  board.RefreshBoard();

  // The choice is kept even where the chord cannot take it, as with the third inversion of a
  // triad.
  EXPECT_EQ(board.VoicingOf(c.panel), c.voicing);
  EXPECT_EQ(board.ChordToPlay(c.panel), (PanelChord{0, c.notes}));
  // No case leaves the start-up major scale, where the red frame belongs to the major tonic panel.
  const bool redFrame = c.panel == ids::TonicMajorPanel;
  EXPECT_TRUE(PanelPicture(c.panel) == PictureOf(c.letters, c.flags, redFrame));
}

INSTANTIATE_TEST_SUITE_P(Board, PanelVoicingTest, ::testing::ValuesIn(PanelVoicings),
                         [](const auto& info) { return info.param.name; });

TEST_F(BoardTest, EveryPanelKeepsItsOwnVoicingAndTheFullBoardInGrundstellungIsTheParts) {
  StartUp();
  const FakeForm::Snapshot parts = form.TakeSnapshot();
  board.SetVoicing(ids::SubdominantRightPanel, Voicing::SecondInversion);
  board.SetVoicing(ids::MajorScalePanel, Voicing::Open);  // no chord panel: nothing
  EXPECT_EQ(board.VoicingOf(ids::MajorScalePanel), std::nullopt);
  board.RefreshBoard();
  // Voicings() is indexed by the order of the chord panels, in which the right subdominant is the
  // fourth.
  EXPECT_EQ(board.Voicings()[3], Voicing::SecondInversion);
  EXPECT_EQ(board.VoicingOf(ids::SubdominantLeftPanel), Voicing::RootPosition);
  EXPECT_FALSE(form.TakeSnapshot() == parts);

  board.SetVoicing(ids::SubdominantRightPanel, Voicing::RootPosition);
  board.RefreshBoard();
  EXPECT_TRUE(form.TakeSnapshot() == parts);
}

TEST_F(BoardTest, TheVoicingFollowsTheOctaveAndTheChordTypeOfThePanel) {
  StartUp();
  board.SetVoicing(ids::TonicMajorPanel, Voicing::ThirdInversion);
  UserSelects(ids::TonicChordType, 6);  // maj7: now the seventh is in the bass
  // The maj7 chord 60, 64, 67, 71 with its three lower notes lifted an octave gives 71, 72, 76,
  // 79.
  EXPECT_EQ(board.ChordToPlay(ids::TonicMajorPanel), (PanelChord{0, {71, 72, 76, 79}}));
  EXPECT_EQ(board.ChordSize(ids::TonicMajorPanel), 4u);
  // Octave 3 lies two below the start-up octave 5, so each note drops by 24.
  board.Select(ids::MidiOctave, 3);
  EXPECT_EQ(board.ChordToPlay(ids::TonicMajorPanel), (PanelChord{0, {47, 48, 52, 55}}));
  UserSelects(ids::TonicChordType, 0);  // a triad again plays Grundstellung
  EXPECT_EQ(board.ChordToPlay(ids::TonicMajorPanel), (PanelChord{0, {36, 40, 43}}));
  EXPECT_EQ(board.VoicingOf(ids::TonicMajorPanel), Voicing::ThirdInversion);
}

TEST_F(BoardTest, NearestFollowsTheChordPlayedLastAndANewBoardForgetsIt) {
  StartUp();
  EXPECT_FALSE(board.FollowsThePlayedChord());
  board.SetVoicing(ids::SubdominantLeftPanel, Voicing::Nearest);
  // One panel set to Nearest is enough to make the board follow the played chord.
  EXPECT_TRUE(board.FollowsThePlayedChord());
  EXPECT_EQ(board.StartChord(ids::TonicMajorPanel), (PanelChord{0, {60, 64, 67}}));
  board.RefreshBoard();
  EXPECT_TRUE(PanelPicture(ids::SubdominantLeftPanel) == PictureOf("cfa", "000"));
  EXPECT_EQ(board.StartChord(ids::SubdominantLeftPanel), (PanelChord{0, {60, 65, 69}}));
  // After G major both F A C and A C F move six semitones; the lower one wins.
  ASSERT_TRUE(board.StartChord(ids::DominantLeftPanel).has_value());
  EXPECT_EQ(board.ChordToPlay(ids::SubdominantLeftPanel), (PanelChord{0, {65, 69, 72}}));
  // A panel that plays nothing leaves the chord played last as it was.
  EXPECT_EQ(board.StartChord(ids::MajorScalePanel), std::nullopt);
  EXPECT_EQ(board.ChordToPlay(ids::SubdominantLeftPanel), (PanelChord{0, {65, 69, 72}}));

  board.InitialSelections();
  EXPECT_FALSE(board.FollowsThePlayedChord());
  EXPECT_EQ(board.Voicings(), (std::array<Voicing, ChordPanelCount>{}));
  board.SetVoicing(ids::SubdominantLeftPanel, Voicing::Nearest);
  board.RefreshBoard();
  EXPECT_EQ(board.ChordToPlay(ids::SubdominantLeftPanel), (PanelChord{0, {65, 69, 72}}));
}

}  // namespace
}  // namespace kiravo::testing
