// The plugin's progression table: the chords it works out on the audio thread are the board's
// computation's, and the hand-over passes the table published last.
#include "plugin/plugin_progression.h"

#include <gtest/gtest.h>

#include <string>

#include "board/control_ids.h"

namespace kiravo {
namespace {

const LiveChordTable& Table() {
  static const LiveChordTable table;
  return table;
}

struct StepsCase {
  std::string name;
  std::string tokens;
  BoardValue board;
  StrumStyle strum = StrumStyle::Together;
  uint32_t strumGap = 0;
};

BoardValue Board(int key, ScaleKind kind, Voicing voicing, int channel = 0, int octave = 5) {
  BoardValue board;
  board.keyPosition = key;
  board.scaleKind = kind;
  board.voicings.fill(voicing);
  board.channel = channel;
  board.octave = octave;
  return board;
}

// Variants the selectors do not show, Nah an der vorigen leaning on the step before, minor keys,
// another channel and octave, chord types past the minor list's end.
TEST(PluginSequencerSteps, AreTheBoardsComputation) {
  BoardValue types = Board(9, ScaleKind::NaturalMinor, Voicing::FirstInversion);
  types.chordTypes = {3, 5, 2, 9, 1, 4};
  const StepsCase cases[] = {
      {"cadence", "T:4 S:4 D:4 T:4", BoardValue{}},
      {"variants", "T Tp S(p):2 D(p) DD:3 SS D T", Board(0, ScaleKind::Major, Voicing::RootPosition)},
      {"nearest", "T Tp S(p) D T S D T", Board(6, ScaleKind::HarmonicMinor, Voicing::Nearest)},
      {"channel and octave", "t S(m) D t", Board(4, ScaleKind::MelodicMinorUp, Voicing::Open, 11, 2)},
      {"chord types", "t S(m) D(M) t Tp SS(p) DD(p) S(p)#@4", types},
      {"strummed upwards", "T S D T", Board(7, ScaleKind::Major, Voicing::SecondInversion),
       StrumStyle::Up, 240},
      {"strummed downwards", "T Tp S(p) D", Board(3, ScaleKind::Major, Voicing::Nearest),
       StrumStyle::Down, 96},
  };
  for (const StepsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgressionParse parse = ParseProgression(c.tokens);
    ASSERT_TRUE(parse.Ok()) << parse.badToken;
    Progression progression;
    progression.steps = parse.steps;
    const SequencerSteps expected =
        SequencerStepsOf(ProgressionChords(c.board, {}, parse.steps), c.strum, c.strumGap);
    LiveSettings settings;
    settings.board = c.board;
    settings.strum = c.strum;
    settings.strumGapFrames = c.strumGap;
    EXPECT_EQ(PluginSequencerSteps(Table(), settings, PluginProgressionOf(progression)), expected);
  }
}

TEST(PluginProgressionOf, KeepsTempoLoopAndLengths) {
  Progression progression;
  progression.steps = ParseProgression("T:16 S(p):1 D:3").steps;
  progression.tempo = 300;
  progression.loop = true;
  const PluginProgression fixed = PluginProgressionOf(progression);
  ASSERT_EQ(fixed.count, 3);
  EXPECT_EQ(fixed.steps[0].beats, 16);
  EXPECT_EQ(fixed.steps[1].beats, 1);
  EXPECT_EQ(fixed.steps[1].variant, progression.steps[1].variant);
  EXPECT_EQ(fixed.tempo, 300);
  EXPECT_TRUE(fixed.loop);
}

// A step on a scale panel plays nothing; it is left out rather than played as another chord.
TEST(PluginProgressionOf, LeavesOutStepsOnNoChordPanel) {
  Progression progression;
  progression.steps = {{ids::TonicMajorPanel, FunctionVariant::Plain, 2},
                       {ids::MajorScalePanel, FunctionVariant::Plain, 4},
                       {ids::ParallelPanel, FunctionVariant::Plain, 1}};
  const PluginProgression fixed = PluginProgressionOf(progression);
  ASSERT_EQ(fixed.count, 2);
  EXPECT_EQ(fixed.steps[0].slot, 0);
  EXPECT_EQ(fixed.steps[1].slot, 6);
}

TEST(ProgressionHandOver, TakesThePublishedTableOnce) {
  ProgressionHandOver handOver;
  PluginProgression taken;
  EXPECT_FALSE(handOver.Take(taken));
  PluginProgression first;
  first.count = 1;
  PluginProgression second;
  second.count = 2;
  second.tempo = 90;
  handOver.Publish(first);
  handOver.Publish(second);
  ASSERT_TRUE(handOver.Take(taken));
  EXPECT_EQ(taken, second);
  EXPECT_FALSE(handOver.Take(taken));
  handOver.Publish(first);
  ASSERT_TRUE(handOver.Take(taken));
  EXPECT_EQ(taken, first);
}

}  // namespace
}  // namespace kiravo
