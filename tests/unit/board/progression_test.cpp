// Progressions: tokens both ways, edits, the cadences on the board's one computation in every
// key, a key change mid-play through the sequencer, and the progression's MIDI file read back.
#include "board/progression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/storage/board_file.h"
#include "harmony/key_table.h"
#include "tests/support/standard_midi_file_reader.h"

namespace kiravo::testing {
namespace {

// The reference for a step: what the whole board, computed from this value, gives the panel.
// PanelIndex is dereferenced unchecked, so panelId has to be a chord panel.
std::vector<int16_t> PanelNotesOf(const BoardValue& value, int panelId) {
  return ComputeBoard(value, {}).panels[*PanelIndex(panelId)].notes;
}

TEST(ProgressionTokens, EveryPanelAndVariantRoundTrips) {
  std::vector<ProgressionStep> steps;
  for (int panelId : ChordPanelIds) {
    const ChordPanel& panel = *FindChordPanel(panelId);
    // A panel without a variant selector has no slot and can only be a plain step.
    if (!VariantSlot(panel)) {
      steps.push_back({panelId, FunctionVariant::Plain, 3});
      continue;
    }
    for (int v = 0; v < static_cast<int>(FunctionVariantCount); ++v) {
      // The beats grow with the variant, so that each variant of a panel also carries a different
      // length through the text and a mix-up between two of them shows twice.
      steps.push_back({panelId, *FunctionVariantAt(v), 1 + v});
    }
  }
  // More steps than a progression holds: read back in two halves.
  for (const auto half : {std::span(steps).first(steps.size() / 2),
                          std::span(steps).subspan(steps.size() / 2)}) {
    const std::string text = ProgressionText(half);
    const ProgressionParse parse = ParseProgression(text);
    ASSERT_TRUE(parse.Ok()) << parse.badToken;
    EXPECT_EQ(parse.steps, std::vector<ProgressionStep>(half.begin(), half.end())) << text;
  }
}

TEST(ProgressionTokens, TheUsualNamesReadAsTheirPanels) {
  struct Case {
    std::string_view text;
    std::vector<ProgressionStep> steps;
  };
  // A token without beats lasts four. Case matters for the tonic: T is the major panel and t the
  // minor one. Without a panel number D means the left dominant and DD the right one; a number
  // after @ overrides this, as in D@6, the plain dominant on the right panel. Spaces and tabs
  // around tokens are skipped, and an empty text is a valid progression without steps.
  const Case cases[] = {
      {"T:4 S:4 D:4 T:4",
       {{ids::TonicMajorPanel, FunctionVariant::Plain, 4},
        {ids::SubdominantLeftPanel, FunctionVariant::Plain, 4},
        {ids::DominantLeftPanel, FunctionVariant::Plain, 4},
        {ids::TonicMajorPanel, FunctionVariant::Plain, 4}}},
      {"  t S(p):2\tDD  T(p):16 ",
       {{ids::TonicMinorPanel, FunctionVariant::Plain, 4},
        {ids::SubdominantLeftPanel, FunctionVariant::Parallel, 2},
        {ids::DominantRightPanel, FunctionVariant::Double, 4},
        {ids::ParallelPanel, FunctionVariant::Plain, 16}}},
      {"SS@3 D@6:1",
       {{ids::SubdominantLeftPanel, FunctionVariant::Double, 4},
        {ids::DominantRightPanel, FunctionVariant::Plain, 1}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const ProgressionParse parse = ParseProgression(c.text);
    EXPECT_TRUE(parse.Ok()) << c.text;
    EXPECT_EQ(parse.steps, c.steps) << c.text;
  }
  // The parallel panel is read from T(p) too, but it is written as Tp.
  EXPECT_EQ(StepToken({ids::ParallelPanel, FunctionVariant::Plain, 2}), "Tp:2");
}

TEST(ProgressionTokens, ABadTokenIsNamedAndNothingIsRead) {
  // Beats have to lie between 1 and 16 and be followed by nothing else. A panel number has to fit
  // the function: 5 is a dominant panel and 3 a subdominant one. Lower case is read for t but not
  // for s.
  for (std::string_view bad : {"X", "T:0", "T:17", "T:", "S@5", "D@3", "s", "T:4x", "Tp@7"}) {
    const ProgressionParse parse = ParseProgression("T S " + std::string(bad) + " D");
    EXPECT_EQ(parse.badToken, bad);
    // The two good tokens before the bad one are dropped as well, so a caller gets the whole
    // progression or nothing.
    EXPECT_TRUE(parse.steps.empty());
  }
  std::string many;
  // Each round adds two characters, so substr(2) below takes off exactly one token and leaves the
  // 32 steps that are still allowed.
  for (int i = 0; i < 33; ++i) many += "T ";
  EXPECT_TRUE(ParseProgression(many).tooMany);
  EXPECT_TRUE(ParseProgression(many.substr(2)).Ok());
}

TEST(Progression, EditsKeepTheirLimits) {
  Progression p;
  EXPECT_FALSE(RemoveLastStep(p));
  EXPECT_FALSE(AppendStep(p, {ids::MajorScalePanel, FunctionVariant::Plain, 4}));
  EXPECT_FALSE(AppendStep(p, {ids::TonicMajorPanel, FunctionVariant::Plain, 0}));
  // Fills the progression to its limit with the seven chord panels in turn, so step 0 holds the
  // first panel and step 1 the second, which the move below relies on.
  for (std::size_t i = 0; i < MaxProgressionSteps; ++i) {
    ASSERT_TRUE(AppendStep(p, {ChordPanelIds[i % 7], FunctionVariant::Plain, 4}));
  }
  EXPECT_FALSE(AppendStep(p, {ids::TonicMajorPanel, FunctionVariant::Plain, 4}));
  // The 16 beats mark the first step. After its move to position 2 the mark is found there, and
  // the former second step has moved up to the front.
  EXPECT_TRUE(SetStepBeats(p, 0, 16));
  EXPECT_FALSE(SetStepBeats(p, 0, 17));
  // Steps count from 0, so 32 is one past the last step of a full progression, here and as the
  // target of a move.
  EXPECT_FALSE(SetStepBeats(p, 32, 2));
  EXPECT_TRUE(MoveStep(p, 0, 2));
  EXPECT_EQ(p.steps[2].beats, 16);
  EXPECT_EQ(p.steps[0].panelId, ChordPanelIds[1]);
  EXPECT_FALSE(MoveStep(p, 0, 32));
  EXPECT_TRUE(RemoveLastStep(p));
  EXPECT_EQ(p.steps.size(), MaxProgressionSteps - 1);
}

TEST(Progression, AStepRecordsTheVariantItsSelectorShows) {
  BoardValue value;
  // Slot 0 belongs to the left subdominant panel. A panel without a slot, such as the minor tonic,
  // records Plain, and a step lasts four beats unless told otherwise.
  value.variants[0] = FunctionVariant::Parallel;
  EXPECT_EQ(StepOfPanel(value, ids::SubdominantLeftPanel),
            (ProgressionStep{ids::SubdominantLeftPanel, FunctionVariant::Parallel, 4}));
  EXPECT_EQ(StepOfPanel(value, ids::TonicMinorPanel, 2),
            (ProgressionStep{ids::TonicMinorPanel, FunctionVariant::Plain, 2}));
  EXPECT_FALSE(StepOfPanel(value, ids::MajorScalePanel));
}

// A step plays what its panel plays with the step's variant selected, in every key.
TEST(Progression, CadencesPlayThePanelsOfEveryKey) {
  for (int key = 0; key < 12; ++key) {
    for (const Cadence& cadence : Cadences) {
      SCOPED_TRACE(std::string(cadence.functions) + " in key " + std::to_string(key));
      BoardValue value;
      value.keyPosition = key;
      const std::vector<ProgressionStep> steps = CadenceSteps(cadence);
      // An empty cadence would pass the loop below without one comparison.
      ASSERT_FALSE(steps.empty());
      const std::vector<MarkedChord> chords = ProgressionChords(value, {}, steps);
      ASSERT_EQ(chords.size(), steps.size());
      for (std::size_t i = 0; i < steps.size(); ++i) {
        BoardValue selected = value;
        // The step's variant is put into the selector of its own panel before the whole board is
        // computed, so both sides reach the notes by different ways. Panels without a slot are
        // computed from the value unchanged.
        if (const auto slot = VariantSlot(*FindChordPanel(steps[i].panelId))) {
          selected.variants[*slot] = steps[i].variant;
        }
        EXPECT_EQ(chords[i].notes, PanelNotesOf(selected, steps[i].panelId));
        EXPECT_EQ(chords[i].beats, 4);
      }
    }
  }
}

TEST(Progression, TheIIVIOfCMajorIsDMinorGMajorCMajor) {
  const std::vector<MarkedChord> chords =
      ProgressionChords(BoardValue{}, {}, ParseProgression("S(p) D T").steps);
  ASSERT_EQ(chords.size(), 3u);
  // A marker is the step's function without its beats, then the name of the chord. S(p) is the
  // parallel of F major, D minor, with the notes 62, 65, 69.
  EXPECT_EQ(chords[0].marker, "S(p): D moll");
  EXPECT_EQ(chords[1].marker, "D: G dur");
  EXPECT_EQ(chords[2].marker, "T: C dur");
  EXPECT_EQ(chords[0].notes, (std::vector<int16_t>{62, 65, 69}));
}

// A key change while a step sounds: the table is rebuilt, the sounding chord ends with its own
// notes and the next step comes in the new key.
TEST(Progression, AKeyChangeMovesTheNextStepOnly) {
  // Keeps the messages in the order they are sent and ignores the first argument of Send.
  class Collect : public SequencerOutput {
   public:
    void Send(uint32_t, const ShortMessage& m) override { sent.push_back(m); }
    std::vector<ShortMessage> sent;
  } out;
  const std::vector<ProgressionStep> steps = ParseProgression("T S D T").steps;
  BoardValue value;
  StepSequencer sequencer(48000);
  sequencer.SetTempo(120);
  sequencer.SetSteps(SequencerStepsOf(ProgressionChords(value, {}, steps)));
  sequencer.Start();
  // At 48000 frames a second and 120 beats a minute a beat takes 24000 frames and a step of four
  // beats 96000. This call ends in the middle of the first step, with its chord sounding.
  sequencer.Process(48000, out);
  value.keyPosition = 7;  // G
  // The sequencer is not started again: the new table takes over while the first step is still
  // running.
  sequencer.SetSteps(SequencerStepsOf(ProgressionChords(value, {}, steps)));
  out.sent.clear();
  // One frame more than the rest of the step: 48000 + 48001 = 96001, so the change of step at
  // frame 96000 falls inside this call. It sends three note-offs for the old chord, then three
  // note-ons for the new one.
  sequencer.Process(48001, out);
  ASSERT_EQ(out.sent.size(), 6u);
  EXPECT_EQ(out.sent[0], NoteOffMessage(0, 60, 64));
  EXPECT_EQ(out.sent[3], NoteOnMessage(0, 60, SequencerVelocity));  // C, the subdominant of G
}

// The table strikes each chord as a press with the board's strum would.
TEST(Progression, TheSequencersTableCarriesTheStrum) {
  const std::vector<MarkedChord> chords =
      ProgressionChords(BoardValue{}, {}, ParseProgression("T S").steps);
  ASSERT_EQ(chords[0].notes, (std::vector<int16_t>{60, 64, 67}));
  struct Case {
    StrumStyle strum;
    std::array<uint8_t, 3> tonic;
    uint32_t gap;
  };
  const Case cases[] = {{StrumStyle::Together, {60, 64, 67}, 0},
                        {StrumStyle::Up, {60, 64, 67}, 1440},
                        {StrumStyle::Down, {67, 64, 60}, 1440}};
  for (const Case& c : cases) {
    // The same gap is passed for each style, but Together stores 0. Down keeps the gap and
    // reverses the notes instead, so the order in the table is the order of striking.
    const SequencerSteps table = SequencerStepsOf(chords, c.strum, 1440);
    ASSERT_EQ(table.count, 2);
    EXPECT_EQ(table.steps[0].noteCount, 3);
    EXPECT_TRUE(std::equal(c.tonic.begin(), c.tonic.end(), table.steps[0].notes.begin()));
    EXPECT_EQ(table.steps[0].strumGapFrames, c.gap);
    EXPECT_EQ(table.steps[1].strumGapFrames, c.gap);
  }
}

TEST(ProgressionFile, TempoMarkersNotesAndTicksReadBack) {
  Progression progression;
  progression.tempo = 90;
  progression.steps = ParseProgression("T:2 S(p) D:2 T").steps;
  BoardValue value;
  value.keyPosition = 2;  // D major
  value.channel = 3;
  const std::vector<uint8_t> bytes = ProgressionFile(value, {}, progression);
  std::string error;
  const auto contents = ReadStandardMidiFile(bytes, &error);
  ASSERT_TRUE(contents) << error;
  ASSERT_EQ(contents->tracks.size(), 1u);
  const std::vector<FileEvent>& track = contents->tracks[0];
  const std::vector<FileEvent> tempo = MetaEvents(track, 0x51);
  ASSERT_EQ(tempo.size(), 1u);
  // 60,000,000 microseconds divided by 90 beats, rounded to the nearest whole number and stored in
  // three bytes, highest first.
  EXPECT_EQ(tempo[0].data, (std::vector<uint8_t>{0x0A, 0x2C, 0x2B}));  // 666,667 us
  const std::vector<FileEvent> key = MetaEvents(track, 0x59);
  ASSERT_EQ(key.size(), 1u);
  // Two sharps, and 0 for a major key.
  EXPECT_EQ(key[0].data, (std::vector<uint8_t>{2, 0}));
  std::vector<std::pair<uint32_t, std::string>> markers;
  for (const FileEvent& e : MetaEvents(track, 0x06)) markers.push_back({e.tick, e.Text()});
  // A beat is 480 ticks. The steps of 2, 4, 2 and 4 beats therefore start at 0, 960, 2880 and
  // 3840, and the last one ends at 5760.
  const std::vector<std::pair<uint32_t, std::string>> expected = {
      {0, "T: D dur"}, {960, "S(p): E moll"}, {2880, "D: A dur"}, {3840, "T: D dur"}};
  EXPECT_EQ(markers, expected);
  std::vector<uint32_t> onTicks, offTicks;
  for (const FileEvent& e : track) {
    // Tempo, key and markers are meta events without a channel; only what is left has to be on
    // channel 3.
    if (e.kind != FileEvent::Kind::Channel) continue;
    EXPECT_EQ(e.Channel(), 3);
    (e.IsNoteOn() ? onTicks : offTicks).push_back(e.tick);
  }
  EXPECT_EQ(onTicks, (std::vector<uint32_t>{0, 0, 0, 960, 960, 960, 2880, 2880, 2880, 3840, 3840,
                                            3840}));
  EXPECT_EQ(offTicks, (std::vector<uint32_t>{960, 960, 960, 2880, 2880, 2880, 3840, 3840, 3840,
                                             5760, 5760, 5760}));
  // A progression without steps gives no bytes at all, not a file with an empty track.
  EXPECT_TRUE(ProgressionFile(value, {}, Progression{}).empty());
}

TEST(ProgressionBoardFile, RoundTripsAndAFileWithoutOneReadsAsBefore) {
  BoardFile file;
  file.board.keyPosition = 9;
  file.progression.steps = ParseProgression("T:4 S(p):2 D DD@5:1 T").steps;
  file.progression.tempo = 120;
  file.progression.loop = true;
  const std::string text = WriteBoardFile(file);
  // The text is written in full form: D comes back as D:4. DD@5 keeps its number because DD alone
  // would be read as the right dominant panel.
  EXPECT_NE(text.find("\nprogression = T:4 S(p):2 D:4 DD@5:1 T:4\ntempo = 120\nloop = on\n"),
            std::string::npos)
      << text;
  const BoardFileRead read = ReadBoardFile(text);
  EXPECT_TRUE(read.ignored.empty());
  EXPECT_EQ(read.file, file);

  const std::string old = WriteBoardFile(BoardFile{});
  // A board without a progression writes no line for it, and reading such a file leaves the
  // default progression.
  EXPECT_EQ(old.find("progression"), std::string::npos);
  const BoardFileRead oldRead = ReadBoardFile(old);
  EXPECT_TRUE(oldRead.ignored.empty());
  EXPECT_EQ(oldRead.file.progression, Progression{});
}

TEST(ProgressionBoardFile, ADamagedProgressionIsNotedAndTheRestRead) {
  const BoardFileRead read =
      ReadBoardFile("kiravo-board 1\nkey = D\nprogression = T Q D\ntempo = 500\nloop = on\n");
  EXPECT_EQ(read.file.board.keyPosition, 2);
  EXPECT_TRUE(read.file.progression.steps.empty());
  EXPECT_EQ(read.file.progression.tempo, DefaultProgressionTempo);
  EXPECT_TRUE(read.file.progression.loop);
  EXPECT_EQ(read.ignored.size(), 2u);
}

}  // namespace
}  // namespace kiravo::testing
