// The board in the three naming systems: the key list, the selectors and the captions name keys
// and chords in the current system, spelled in the board's key; the notes never change.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "harmony/notation.h"
#include "tests/unit/board/board_fixture.h"

namespace kiravo::testing {
namespace {

// List items are padded with spaces to a fixed width. For a text of spaces only, find_last_not_of
// gives npos, and npos + 1 wraps to 0, so everything is erased.
std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class NamingTest : public BoardTest {
 protected:
  // The system is set before the two selections because each of them runs a refresh, which then
  // writes the names in it. StartUp comes first, so a test can call this again for another board.
  void Show(int key, int scaleKind, NoteNaming naming) {
    StartUp();
    board.SetNoteNaming(naming);
    UserSelects(ids::ScaleKind, scaleKind);
    UserSelects(ids::KeyList, key);
  }

  // The selected item of a chord-type selector or the selected key, or a caption.
  std::string Shown(int id) const {
    // Dereferenced without a check: the id has to be on the form. Captions are compared as they
    // are, items without their padding.
    const FakeForm::Control& control = *form.ControlOf(id);
    if (control.kind == ControlKind::PushButton) return control.text;
    return Trimmed(form.ItemText(id, form.Selection(id)));
  }

  // The items as stored, not trimmed: the key names are expected without padding.
  std::vector<std::string> KeyList() const { return form.ControlOf(ids::KeyList)->items; }
};

// A board and the names expected on it. Only the controls listed are compared, so a row can be
// limited to those where the system makes a difference.
struct NamedBoard {
  const char* name;
  // Semitones above C, 0 to 11, the same in every system.
  int key;
  // Position in the scale list: 0 is major, 1 natural minor, 2 harmonic minor.
  int scaleKind;
  NoteNaming naming;
  std::vector<std::pair<int, const char*>> shown;  // control, its selected item or caption
};

void PrintTo(const NamedBoard& c, std::ostream* os) { *os << c.name; }

// The start-up variants: plain function left, doubled function right.
const std::vector<NamedBoard> NamedBoards = {
    {"FMajorDeutsch",
     5,
     0,
     NoteNaming::German,
     {{ids::KeyList, "F"},
      {ids::TonicChordType, "F dur"},
      {ids::SubdominantLeftChordType, "B dur"},
      {ids::SubdominantLeftButton, "B"},
      {ids::SubdominantRightChordType, "Es dur"},
      {ids::SubdominantRightButton, "Es"},
      {ids::DominantLeftChordType, "C dur"},
      {ids::DominantRightChordType, "G dur"},
      {ids::ParallelChordType, "D moll"},
      {ids::ParallelButton, "D"}}},
    {"FMajorInternational",
     5,
     0,
     NoteNaming::International,
     {{ids::SubdominantLeftChordType, "Bb dur"},
      {ids::SubdominantLeftButton, "Bb"},
      {ids::SubdominantRightChordType, "Eb dur"},
      {ids::SubdominantRightButton, "Eb"}}},
    {"FMajorSharpsIsTheParts",
     5,
     0,
     NoteNaming::Sharps,
     {{ids::SubdominantLeftChordType, "A# dur"},
      {ids::SubdominantLeftButton, "A#"},
      {ids::SubdominantRightButton, "D#"}}},
    {"BbMajorDeutsch",
     10,
     0,
     NoteNaming::German,
     {{ids::KeyList, "B"},
      {ids::TonicChordType, "B dur"},
      {ids::SubdominantLeftChordType, "Es dur"},
      {ids::SubdominantRightChordType, "As dur"},
      {ids::SubdominantRightButton, "As"},
      {ids::DominantLeftButton, "F"},
      {ids::ParallelChordType, "G moll"}}},
    {"BbMajorInternational",
     10,
     0,
     NoteNaming::International,
     {{ids::KeyList, "Bb"}, {ids::TonicChordType, "Bb dur"}, {ids::SubdominantRightButton, "Ab"}}},
    {"DMinorDeutsch",
     2,
     1,
     NoteNaming::German,
     {{ids::KeyList, "D"},
      {ids::TonicChordType, "D moll"},
      {ids::SubdominantLeftChordType, "G moll"},
      {ids::SubdominantRightChordType, "C moll"},
      {ids::DominantLeftChordType, "A moll"},
      {ids::DominantRightChordType, "E moll"},
      {ids::ParallelChordType, "F dur"},
      {ids::ParallelButton, "F"}}},
    {"EbMinorDeutsch",
     3,
     1,
     NoteNaming::German,
     {{ids::KeyList, "Es"},
      {ids::TonicChordType, "Es moll"},
      {ids::SubdominantLeftChordType, "As moll"},
      {ids::SubdominantLeftButton, "As"},
      {ids::SubdominantRightChordType, "Des moll"},
      {ids::DominantLeftChordType, "B moll"},
      {ids::DominantLeftButton, "B"},
      {ids::ParallelChordType, "Ges dur"},
      {ids::ParallelButton, "Ges"}}},
    {"EbMinorInternational",
     3,
     2,
     NoteNaming::International,
     {{ids::KeyList, "Eb"},
      {ids::TonicChordType, "Eb moll"},
      {ids::DominantLeftChordType, "Bb dur"},
      {ids::ParallelChordType, "Gb dur"}}},
    {"BMajorDeutschIsH",
     11,
     0,
     NoteNaming::German,
     {{ids::KeyList, "H"},
      {ids::TonicChordType, "H dur"},
      {ids::DominantLeftChordType, "Fis dur"},
      {ids::DominantRightChordType, "Cis dur"},
      {ids::DominantRightButton, "Cis"},
      {ids::ParallelChordType, "Gis moll"}}},
    {"BMajorInternational",
     11,
     0,
     NoteNaming::International,
     {{ids::KeyList, "B"}, {ids::TonicChordType, "B dur"}, {ids::DominantRightChordType, "C# dur"}}},
};

class NamedBoardTest : public NamingTest, public ::testing::WithParamInterface<NamedBoard> {};

// The subdominant of F, position 10, shows the idea: "B" in German, "Bb" in International, "A#" in
// Sharps. The scale kind matters as well: on E flat the dominant is minor in natural minor but "Bb
// dur" in harmonic minor, whose raised seventh is the third of that chord.
TEST_P(NamedBoardTest, NamesEveryKeyAndChordInTheSystem) {
  const NamedBoard& c = GetParam();
  Show(c.key, c.scaleKind, c.naming);
  for (const auto& [id, text] : c.shown) EXPECT_EQ(Shown(id), text) << "control " << id;
}

// The row names serve as test names, so they have to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Board, NamedBoardTest, ::testing::ValuesIn(NamedBoards),
                         [](const auto& info) { return info.param.name; });

TEST_F(NamingTest, TheKeyListShowsTheUsualNameOfEachKeyOfTheMode) {
  using Names = std::vector<std::string>;
  // Selects E, position 4, whose name is the same in both modes and all three systems. What
  // changes in the list comes from the other keys.
  Show(4, 0, NoteNaming::German);
  EXPECT_EQ(KeyList(), (Names{"C", "Des", "D", "Es", "E", "F", "Fis", "G", "As", "A", "B", "H"}));
  // Minor keys on C# and G# are written with sharps.
  UserSelects(ids::ScaleKind, 2);
  // Against the major list only positions 1 and 8 change, Des to Cis and As to Gis.
  EXPECT_EQ(KeyList(), (Names{"C", "Cis", "D", "Es", "E", "F", "Fis", "G", "Gis", "A", "B", "H"}));
  // The list was refilled with other names, and the selection has to survive that.
  EXPECT_EQ(form.Selection(ids::KeyList), 4);
  board.SetNoteNaming(NoteNaming::International);
  board.RefreshBoard();
  EXPECT_EQ(KeyList(), (Names{"C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B"}));
  board.SetNoteNaming(NoteNaming::Sharps);
  board.RefreshBoard();
  // The scale kind is still minor here: in this system the list holds the fixed sharp names.
  EXPECT_EQ(KeyList(), (Names(KeyListNames.begin(), KeyListNames.end())));
}

// No refresh runs here. InitialSelections fills the list itself, so the system has to be set
// before it for the names to be right from the start.
TEST_F(NamingTest, AListFilledInAnotherSystemStartsWithItsNames) {
  board.SetNoteNaming(NoteNaming::German);
  board.InitialSelections();
  EXPECT_EQ(form.ItemText(ids::KeyList, 10), "B");
  EXPECT_EQ(form.ItemText(ids::KeyList, 11), "H");
}

// The captions name the keys in the system; each leads to its key whatever its spelling, also
// where the key list names the key otherwise (Ges leads to the list's Fis).
TEST_F(NamingTest, ModulationsFollowCaptionsInEverySystem) {
  // Each step goes up 5 semitones modulo 12 and passes through all twelve keys. After "Ges" the
  // next caption is "H", not Ces: the board then stands on position 6, which the list spells Fis,
  // and the subdominant is spelled from there.
  Show(0, 0, NoteNaming::German);
  const std::vector<std::pair<const char*, int>> walk = {
      {"F", 5}, {"B", 10}, {"Es", 3}, {"As", 8}, {"Des", 1}, {"Ges", 6},
      {"H", 11}, {"E", 4}, {"A", 9},  {"D", 2},  {"G", 7},   {"C", 0}};
  for (const auto& [caption, position] : walk) {
    EXPECT_EQ(form.Text(ids::SubdominantLeftButton), caption);
    board.Modulate(ids::SubdominantLeftButton);
    EXPECT_EQ(form.Selection(ids::KeyList), position) << caption;
  }
  // One entry for each press. The newest is the position left by the last press, 7, hence G and
  // not C.
  EXPECT_EQ(history.Size(), walk.size());
  board.ReturnToLastKey();
  EXPECT_EQ(KeyShown(), "G");
}

// Pictures, play states and the bytes a press plays are the same in every system.
TEST_F(NamingTest, TheNamingSystemChangesNoPictureAndNoNote) {
  // Keys where the systems differ. F itself has the same name in all of them, but its subdominant
  // does not.
  for (int key : {1, 5, 6, 10, 11}) {
    for (int scaleKind : {0, 1, 2}) {
      std::vector<RgbImage> images;
      std::vector<std::vector<std::optional<PanelChord>>> chords;
      // The innermost loop, so that for each key and scale kind index 0 is Sharps, 1 German and 2
      // International.
      for (NoteNaming naming : {NoteNaming::Sharps, NoteNaming::German, NoteNaming::International}) {
        Show(key, scaleKind, naming);
        images.push_back(form.Image());
        chords.emplace_back();
        // Panels that play nothing, such as the scales, are compared too: they have to stay
        // without a chord in every system.
        for (const ChordPanel& panel : ChordPanels) chords.back().push_back(board.ChordToPlay(panel.id));
      }
      EXPECT_TRUE(images[0] == images[1] && images[0] == images[2]) << key << " " << scaleKind;
      EXPECT_EQ(chords[0], chords[1]) << key << " " << scaleKind;
      EXPECT_EQ(chords[0], chords[2]) << key << " " << scaleKind;
    }
  }
}

TEST_F(NamingTest, ChordTextsOfThePanelsFollowTheSystem) {
  Show(5, 0, NoteNaming::German);
  EXPECT_EQ(board.ChordText(ids::SubdominantLeftPanel), "B dur: B, D, F");
  // ChordText starts from the root, while SoundingText follows the notes given: 62 is D, 65 is F
  // and 70 is the B flat that German writes as B.
  EXPECT_EQ(board.SoundingText(ids::SubdominantLeftPanel, std::vector<int16_t>{62, 65, 70}),
            "B dur: D F B");
  board.SetNoteNaming(NoteNaming::Sharps);
  // The chord texts are read after a refresh in the new system.
  board.RefreshBoard();
  EXPECT_EQ(board.ChordText(ids::SubdominantLeftPanel), "A# dur: A#, D, F");
  // A scale panel has no chord to name, and NoId names no panel, so the notes passed with it do
  // not matter.
  EXPECT_EQ(board.ChordText(ids::MajorScalePanel), "");
  EXPECT_EQ(board.SoundingText(NoId, std::vector<int16_t>{60}), "");
}

// The words of another language name the plain triads and the quality labels.
TEST_F(NamingTest, TheBoardWritesTheWordsOfTheLanguage) {
  // Set before Show, whose refreshes then write the new words into the selectors and labels.
  board.SetWords({{"major", "minor"}, "M", "m"});
  Show(9, 1, NoteNaming::Sharps);
  EXPECT_EQ(Shown(ids::TonicChordType), "A minor");
  // A minor's parallel is the major key three semitones up, so both words appear on one board.
  EXPECT_EQ(Shown(ids::ParallelChordType), "C major");
  EXPECT_EQ(form.Text(ids::SubdominantLeftLabel), "m");
  EXPECT_EQ(form.Text(ids::ParallelLabel), "M");
  // The words replace only the names of the plain triads: a seventh chord keeps its symbol. The 4
  // characters and 29 spaces make up an item width of 33.
  EXPECT_EQ(form.ItemText(ids::TonicChordType, 3), "A m7" + std::string(29, ' '));
  EXPECT_EQ(board.ChordText(ids::ParallelPanel), "C major: C, E, G");
}

// InitialSelections fills the lists but computes no chords, so text and size have to answer empty
// and 0 instead of relying on a chord.
TEST_F(BoardTest, NoChordTextBeforeTheFirstRefresh) {
  board.InitialSelections();
  EXPECT_EQ(board.ChordText(ids::TonicMajorPanel), "");
  EXPECT_EQ(board.ChordSize(ids::TonicMajorPanel), 0u);
}

}  // namespace
}  // namespace kiravo::testing
