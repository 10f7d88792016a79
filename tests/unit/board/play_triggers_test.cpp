// Digit keys and trigger notes to chord panels, and what each kind of input message asks.
#include "board/play_triggers.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/unit/midi/short_message_print.h"

namespace kiravo {

// Placed outside the unnamed namespace, next to the type, so that gtest finds it by argument
// lookup. The velocity is widened to int because a uint8_t would be streamed as a character.
void PrintTo(const InputDecision& d, std::ostream* out) {
  *out << "action " << static_cast<int>(d.action) << " panel " << d.panel << " velocity "
       << int{d.velocity} << " message " << ::testing::PrintToString(d.message);
}

namespace {

// The panel at index i answers to digit i + 1 and to trigger note lowest + i. The ids are written
// as plain numbers, so renumbering a panel makes the tests fail.
constexpr std::array<int, 7> PanelOrder = {1002, 1003, 1019, 1020, 1007, 1008, 1031};

TEST(PlayTriggers, DigitsAndTriggerNotesNameTheSevenPanelsInOrder) {
  // 121 is the highest start that still fits seven notes: 121 + 6 = 127, the last MIDI note.
  for (int lowest : {0, 36, 60, 121}) {
    SCOPED_TRACE(lowest);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(PanelForDigit(i + 1), PanelOrder[i]);
      EXPECT_EQ(DigitForPanel(PanelOrder[i]), i + 1);
      EXPECT_EQ(PanelForTriggerNote(lowest + i, lowest), PanelOrder[i]);
    }
    // The notes directly below and above the seven triggers belong to no panel; for a lowest of 36
    // these are 35 and 43.
    EXPECT_EQ(PanelForTriggerNote(lowest - 1, lowest), std::nullopt);
    EXPECT_EQ(PanelForTriggerNote(lowest + 7, lowest), std::nullopt);
  }
  for (int digit : {-1, 0, 8, 9}) EXPECT_EQ(PanelForDigit(digit), std::nullopt) << digit;
  for (int id : {ids::MajorScalePanel, ids::ParallelScalePanel, NoId, 0}) {
    EXPECT_EQ(DigitForPanel(id), std::nullopt) << id;
  }
}

TEST(PlayTriggers, ALowestTriggerOutsideTheRangeIsTheDefault) {
  EXPECT_EQ(ValidLowestTrigger(0), 0);
  EXPECT_EQ(ValidLowestTrigger(121), 121);
  for (int lowest : {-1, 122, 127, 1000}) {
    EXPECT_EQ(ValidLowestTrigger(lowest), 36) << lowest;
    // The lookup applies the same default itself, so a caller may pass an unchecked setting: with
    // 1000 as the lowest, note 36 still means the first panel.
    EXPECT_EQ(PanelForTriggerNote(36, lowest), ids::TonicMajorPanel) << lowest;
  }
}

// The octave number is note / 12 - 1, so 60 is C4, 42 is in octave 2 and 0 to 11 are in octave -1.
// German naming says H where the others say B, and Fis or Ais for the sharps.
TEST(PlayTriggers, TriggerNotesAreNamedWithTheirOctave) {
  struct Row {
    int note;
    NoteNaming naming;
    const char* name;
  };
  // Row format: note, naming system, name.
  const Row rows[] = {
      {36, NoteNaming::Sharps, "C2"},        {42, NoteNaming::Sharps, "F#2"},
      {42, NoteNaming::German, "Fis2"},      {47, NoteNaming::German, "H2"},
      {46, NoteNaming::German, "Ais2"},      {46, NoteNaming::International, "A#2"},
      {60, NoteNaming::International, "C4"}, {0, NoteNaming::Sharps, "C-1"},
      {11, NoteNaming::Sharps, "B-1"},       {127, NoteNaming::Sharps, "G9"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TriggerNoteName(row.note, row.naming), row.name) << row.note;
  }
}

// One message with the settings it is judged under. The channel of the message has no say in
// whether it is a trigger: note 42 on 0x99 triggers just as it would on 0x90.
struct InputCase {
  std::string name;
  ShortMessage message;
  int lowest;
  int16_t boardChannel;
  InputDecision decision;
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

// Fields left out of these helpers keep their default values, so a row also states that a trigger
// carries no message to pass on.
InputDecision Trigger(int panel, uint8_t velocity) {
  return {.action = InputAction::Trigger, .panel = panel, .velocity = velocity};
}
// The velocity of a note-off is not handed on: {0x80, 36, 64} gives a release without the 64.
InputDecision Release(int panel) { return {.action = InputAction::Release, .panel = panel}; }
// Takes the message as it should leave, already on the board's channel.
InputDecision Pass(ShortMessage message) {
  return {.action = InputAction::PassThrough, .message = message};
}
// For sustain and ignored messages, where the action says everything. Sustain counts as held from
// 64 up, so 63 lets go.
InputDecision Only(InputAction action) { return {.action = action}; }

// Row format: what it shows, the message in, lowest trigger, board channel, the decision.
const InputCase InputCases[] = {
    {"the lowest trigger plays the tonic at its velocity",
     {0x90, 36, 100},
     36,
     0,
     Trigger(1002, 100)},
    {"the highest trigger on the drum channel", {0x99, 42, 1}, 36, 0, Trigger(1031, 1)},
    {"a trigger in the middle", {0x93, 39, 127}, 36, 4, Trigger(1020, 127)},
    {"a note-off releases its panel", {0x80, 36, 64}, 36, 0, Release(1002)},
    {"a note-on with velocity 0 releases its panel", {0x9F, 40, 0}, 36, 0, Release(1007)},
    {"a moved lowest trigger", {0x90, 66, 90}, 60, 0, Trigger(1031, 90)},
    {"the highest lowest trigger reaches note 127", {0x90, 127, 80}, 121, 0, Trigger(1031, 80)},
    {"below the triggers a note passes on the board's channel",
     {0x90, 35, 100},
     36,
     2,
     Pass({0x92, 35, 100})},
    {"above the triggers a note passes", {0x95, 43, 70}, 36, 0, Pass({0x90, 43, 70})},
    {"a note-off outside the triggers passes with its velocity",
     {0x85, 60, 12},
     36,
     14,
     Pass({0x8E, 60, 12})},
    {"a note-on with velocity 0 outside the triggers passes as it is",
     {0x91, 72, 0},
     36,
     3,
     Pass({0x93, 72, 0})},
    {"the old trigger notes pass once the lowest moved",
     {0x90, 36, 100},
     60,
     0,
     Pass({0x90, 36, 100})},
    {"sustain at 64 holds", {0xB0, 64, 64}, 36, 0, Only(InputAction::SustainOn)},
    {"sustain at 127 on any channel holds", {0xBF, 64, 127}, 36, 0, Only(InputAction::SustainOn)},
    {"sustain at 63 lets go", {0xB7, 64, 63}, 36, 0, Only(InputAction::SustainOff)},
    {"sustain at 0 lets go", {0xB0, 64, 0}, 36, 0, Only(InputAction::SustainOff)},
    {"the modulation wheel passes", {0xB4, 1, 99}, 36, 1, Pass({0xB1, 1, 99})},
    {"all notes off passes", {0xB0, 123, 0}, 36, 5, Pass({0xB5, 123, 0})},
    {"a program change passes", {0xC7, 5, 0}, 36, 2, Pass({0xC2, 5, 0})},
    {"pitch bend passes", {0xEF, 0x00, 0x40}, 36, 2, Pass({0xE2, 0x00, 0x40})},
    {"channel pressure passes", {0xD3, 77, 0}, 36, 0, Pass({0xD0, 77, 0})},
    {"key pressure on a trigger note passes", {0xA0, 36, 50}, 36, 6, Pass({0xA6, 36, 50})},
    {"clock is ignored", {0xF8, 0, 0}, 36, 0, Only(InputAction::Ignore)},
    {"start is ignored", {0xFA, 0, 0}, 36, 0, Only(InputAction::Ignore)},
    {"system reset is ignored", {0xFF, 0, 0}, 36, 0, Only(InputAction::Ignore)},
    {"song position is ignored", {0xF2, 0x10, 0x20}, 36, 0, Only(InputAction::Ignore)},
    {"a board channel past 15 keeps to its low four bits",
     {0xC0, 5, 0},
     36,
     17,
     Pass({0xC1, 5, 0})},
};

// Each row runs as a test of its own, so one wrong decision does not hide the others.
class ClassifyInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(ClassifyInputTest, Decides) {
  const InputCase& c = GetParam();
  // A passed message keeps its kind and data while its channel is replaced: 0x85 on board channel
  // 14 leaves as 0x80 + 14 = 0x8E. Only the low four bits of the board channel count, so 17 gives
  // channel 1. Messages from 0xF0 up have no channel to replace and are ignored.
  EXPECT_EQ(ClassifyInput(c.message, c.lowest, c.boardChannel), c.decision);
}

// No name generator is given, so gtest numbers the cases; the row names contain spaces and could
// not serve as test names.
INSTANTIATE_TEST_SUITE_P(Messages, ClassifyInputTest, ::testing::ValuesIn(InputCases));

}  // namespace
}  // namespace kiravo
