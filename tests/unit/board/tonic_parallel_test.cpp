// The tonic parallel in every key: the relative minor in major, the relative major in minor.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "board/board_display.h"
#include "board/form_template.h"
#include "harmony/fixed_field.h"
#include "harmony/key_table.h"
#include "harmony/note_letters.h"
#include "harmony/scales.h"
#include "tests/unit/board/board_fixture.h"

namespace kiravo::testing {
namespace {

// Drives the board through its form and checks what the tonic-parallel button, label and panels
// show, and where repeated presses lead. Every test calls StartUp first and then selects a key and
// a scale kind; the expected values follow from that key by arithmetic modulo 12. The
// parameterised tests run on the product of twelve keys and the kinds in this array. The last test
// walks one fixed path by key names and then switches to major, where the parallel is the relative
// minor.
constexpr std::array<ScaleKind, 4> MinorKinds = {ScaleKind::NaturalMinor, ScaleKind::HarmonicMinor,
                                                 ScaleKind::MelodicMinorUp,
                                                 ScaleKind::MelodicMinorDown};

// An empty or all-blank text gives npos, and npos + 1 wraps to 0, so everything is erased.
std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test beside the one in BoardTest.
class MinorParallel : public BoardTest,
                      public ::testing::WithParamInterface<std::tuple<int, ScaleKind>> {
 protected:
  int Tonic() const { return std::get<0>(GetParam()); }
  ScaleKind Kind() const { return std::get<1>(GetParam()); }
};

// The relative major lies three semitones above the minor tonic.
TEST_P(MinorParallel, IsTheMajorKeyWhoseRelativeMinorIsTheTonic) {
  StartUp();
  UserSelects(ids::KeyList, Tonic());
  UserSelects(ids::ScaleKind, static_cast<int>(Kind()));
  const int parallel = (Tonic() + 3) % 12;
  const KeyRecord& key = KeyTable[static_cast<std::size_t>(parallel)];
  const std::string name(KeyListNames[static_cast<std::size_t>(parallel)]);

  EXPECT_EQ(form.Text(ids::ParallelButton), name);
  EXPECT_EQ(form.Text(ids::ParallelLabel), "D");
  EXPECT_TRUE(PanelPicture(ids::ParallelPanel) ==
              PictureOf(FieldText(key.majorTriad), FieldText(key.majorTriadFlags)));
  EXPECT_EQ(board.PlayState(ids::ParallelPanel),
            (PanelPlayState{0, ChordQuality::Major, &key}));
  EXPECT_EQ(Trimmed(form.ItemText(ids::ParallelChordType, 0)), name + " dur");
  // The scale beside it is the parallel key's own: its major scale, whatever the minor form.
  EXPECT_TRUE(PanelPicture(ids::ParallelScalePanel) ==
              PictureOf(SpellScale(ScaleKind::Major, key), FieldText(key.majorScaleFlags)));
}

// Four presses come round: A, C, D#, F#, A; every modulation keeps the scale kind.
TEST_P(MinorParallel, RepeatedModulationWalksByMinorThirdsAndBack) {
  StartUp();
  UserSelects(ids::KeyList, Tonic());
  UserSelects(ids::ScaleKind, static_cast<int>(Kind()));
  // Four steps of three semitones make an octave: from A, 9, the keys are 0, 3, 6 and 9.
  for (int press = 1; press <= 4; ++press) {
    board.Modulate(ids::ParallelButton);
    EXPECT_EQ(form.Selection(ids::KeyList), (Tonic() + 3 * press) % 12) << "press " << press;
    EXPECT_EQ(form.Selection(ids::ScaleKind), static_cast<int>(Kind()));
  }
  // The first return expects the key after press 3, the last one the starting tonic.
  for (int back = 3; back >= 0; --back) {
    board.ReturnToLastKey();
    EXPECT_EQ(form.Selection(ids::KeyList), (Tonic() + 3 * back) % 12) << "return to " << back;
  }
  EXPECT_TRUE(history.Empty());
}

INSTANTIATE_TEST_SUITE_P(Board, MinorParallel,
                         ::testing::Combine(::testing::Range(0, 12), ::testing::ValuesIn(MinorKinds)),
                         [](const auto& info) {
                           // The number after Kind is the enum's value, not the position in
                           // MinorKinds.
                           return "Key" + std::to_string(std::get<0>(info.param)) + "Kind" +
                                  std::to_string(static_cast<int>(std::get<1>(info.param)));
                         });

// The parallel's scale is the parallel key's own, in every key and scale kind: the natural minor
// scale of the relative minor in major, the major scale of the relative major in the minor modes;
// drawn as that key's own board draws it.
TEST(ParallelScale, IsTheScaleOfTheParallelKey) {
  const BoardWords words;
  for (int key = 0; key < 12; ++key) {
    for (std::size_t k = 0; k < ScaleKindCount; ++k) {
      const ScaleKind kind = static_cast<ScaleKind>(k);
      const bool major = kind == ScaleKind::Major;
      const int parallel = major ? (key + 9) % 12 : (key + 3) % 12;
      const ScaleKind expected = major ? ScaleKind::NaturalMinor : ScaleKind::Major;
      const std::string name = std::to_string(key) + "/" + std::to_string(k);
      BoardValue value;
      value.keyPosition = key;
      value.scaleKind = kind;
      const BoardDisplay board = ComputeBoard(value, BoardLook{});
      const PanelShown& shown = board.panels[static_cast<std::size_t>(PanelContent::ParallelScale)];

      const auto& steps = ScaleSteps[static_cast<std::size_t>(expected)];
      ASSERT_EQ(shown.picture.letters.size(), steps.size()) << name;
      for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::size_t pitchClass = NoteLetters.find(shown.picture.letters[i]);
        EXPECT_EQ(static_cast<int>(pitchClass), (parallel + steps[i] - 1) % 12)
            << name << " note " << i;
      }
      EXPECT_NE(shown.text.find(" " + words.scaleKinds[static_cast<std::size_t>(expected)] + ": "),
                std::string::npos)
          << name << ": " << shown.text;

      BoardValue own;
      own.keyPosition = parallel;
      own.scaleKind = expected;
      const PanelContent ownPanel = major ? PanelContent::MinorScale : PanelContent::MajorScale;
      const BoardDisplay ownBoard = ComputeBoard(own, BoardLook{});
      EXPECT_TRUE(ownBoard.panels[static_cast<std::size_t>(ownPanel)].picture == shown.picture)
          << name;
    }
  }
}

TEST_F(BoardTest, AMinorWalksAMinorCDSharpFSharpAndTheMajorModeKeepsTheRelativeMinor) {
  StartUp();
  UserSelects(ids::KeyList, 9);
  UserSelects(ids::ScaleKind, static_cast<int>(ScaleKind::NaturalMinor));
  for (const char* key : {"C", "D#", "F#", "A"}) {
    board.Modulate(ids::ParallelButton);
    EXPECT_EQ(KeyShown(), key);
  }
  // Back in major the parallel of A is F# minor again.
  UserSelects(ids::ScaleKind, static_cast<int>(ScaleKind::Major));
  EXPECT_EQ(form.Text(ids::ParallelButton), "F#");
  EXPECT_EQ(form.Text(ids::ParallelLabel), "M");
  // Capital F stands for F#, nine semitones above A: (9 + 9) % 12 = 6.
  EXPECT_EQ(board.PlayState(ids::ParallelPanel)->key, FindKeyByRoot('F'));
}

}  // namespace
}  // namespace kiravo::testing
