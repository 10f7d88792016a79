// The sequencer on sample time: onsets at their beats' frames for several rates and tempi, loop,
// count-in with its click, and every note-on ended at a step's end, a stop and a loop.
#include "midi/step_sequencer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace kiravo {
namespace {

struct Sent {
  uint64_t frame;  // from the start of the first block
  ShortMessage message;
};

class Collect : public SequencerOutput {
 public:
  void Send(uint32_t frame, const ShortMessage& message) override {
    sent.push_back({blockStart + frame, message});
  }
  uint64_t blockStart = 0;
  std::vector<Sent> sent;
};

bool IsOn(const ShortMessage& m) { return (m.status & 0xF0) == 0x90 && m.data2 > 0; }
bool IsOff(const ShortMessage& m) { return (m.status & 0xF0) == 0x80; }

SequencerChord Chord(std::vector<uint8_t> notes, uint16_t beats = 4, uint8_t channel = 0) {
  SequencerChord chord;
  chord.beats = beats;
  chord.channel = channel;
  for (uint8_t note : notes) chord.notes[chord.noteCount++] = note;
  return chord;
}

// T-S-D-T in C.
SequencerSteps Cadence(uint16_t beats = 4) {
  SequencerSteps steps;
  for (const auto& notes : {std::vector<uint8_t>{60, 64, 67}, {65, 69, 72}, {67, 71, 74},
                            {60, 64, 67}}) {
    steps.steps[steps.count++] = Chord(notes, beats);
  }
  return steps;
}

void Play(StepSequencer& sequencer, Collect& out, uint64_t frames, uint32_t period = 256) {
  for (uint64_t done = 0; done < frames; done += period) {
    sequencer.Process(period, out);
    out.blockStart += period;
  }
}

// The frames of the chord note-ons (the first note of each chord), channel 1 only.
std::vector<uint64_t> Onsets(const std::vector<Sent>& sent) {
  std::vector<uint64_t> onsets;
  for (const Sent& s : sent) {
    if (!IsOn(s.message) || (s.message.status & 0x0F) != 0) continue;
    if (onsets.empty() || onsets.back() != s.frame) onsets.push_back(s.frame);
  }
  return onsets;
}

// Every note-on is ended before it sounds again, and nothing is left on at the end.
void ExpectBalanced(const std::vector<Sent>& sent) {
  std::map<std::pair<int, int>, int> on;
  for (const Sent& s : sent) {
    const auto key = std::pair{s.message.status & 0x0F, int{s.message.data1}};
    if (IsOn(s.message)) {
      EXPECT_EQ(on[key], 0) << "note " << key.second << " struck twice at " << s.frame << " "
                            << int{s.message.status};
      ++on[key];
    } else if (IsOff(s.message)) {
      EXPECT_EQ(on[key], 1) << "note " << key.second << " ended unstruck at " << s.frame;
      on[key] = 0;
    }
  }
  for (const auto& [key, count] : on) EXPECT_EQ(count, 0) << "note " << key.second << " left on";
}

struct TimingCase {
  uint32_t rate;
  int bpm;
  uint16_t beats;
  uint64_t stepFrames;  // exact frames of one step
};

TEST(StepSequencer, OnsetsSitOnTheirBeatsAtEveryRateAndTempo) {
  const TimingCase cases[] = {
      {48000, 120, 4, 96000}, {44100, 120, 4, 88200}, {48000, 90, 4, 128000},
      {44100, 60, 2, 88200},  {48000, 300, 1, 9600},  {44100, 100, 4, 105840},
      {48000, 30, 1, 96000},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.bpm << " bpm");
    StepSequencer sequencer(c.rate);
    sequencer.SetSteps(Cadence(c.beats));
    sequencer.SetTempo(c.bpm);
    sequencer.Start();
    Collect out;
    Play(sequencer, out, 5 * c.stepFrames);
    EXPECT_EQ(Onsets(out.sent),
              (std::vector<uint64_t>{0, c.stepFrames, 2 * c.stepFrames, 3 * c.stepFrames}));
    EXPECT_FALSE(sequencer.Running());
    ExpectBalanced(out.sent);
  }
}

TEST(StepSequencer, AStepsNotesEndAtTheNextOnsetBeforeItsNotesBegin) {
  StepSequencer sequencer(48000);
  sequencer.SetSteps(Cadence());
  sequencer.SetTempo(120);
  sequencer.Start();
  Collect out;
  Play(sequencer, out, 100000);
  std::vector<Sent> atSecond;
  for (const Sent& s : out.sent) {
    if (s.frame == 96000) atSecond.push_back(s);
  }
  ASSERT_EQ(atSecond.size(), 6u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(IsOff(atSecond[static_cast<std::size_t>(i)].message));
  EXPECT_EQ(atSecond[3].message, NoteOnMessage(0, 65, SequencerVelocity));
}

TEST(StepSequencer, LoopsRoundAfterRoundOnTheSameGrid) {
  StepSequencer sequencer(48000);
  sequencer.SetSteps(Cadence());
  sequencer.SetTempo(120);
  sequencer.SetLoop(true);
  sequencer.Start();
  Collect out;
  Play(sequencer, out, 3 * 4 * 96000 + 1000);
  const std::vector<uint64_t> onsets = Onsets(out.sent);
  ASSERT_EQ(onsets.size(), 13u);  // three rounds and the next round's first chord
  for (std::size_t i = 0; i < onsets.size(); ++i) EXPECT_EQ(onsets[i], i * 96000);
  EXPECT_TRUE(sequencer.Running());
  sequencer.Stop();
  Play(sequencer, out, 256);
  EXPECT_FALSE(sequencer.Running());
  ExpectBalanced(out.sent);
}

TEST(StepSequencer, CountInClicksABarOnChannelTenThenTheFirstChord) {
  StepSequencer sequencer(48000);
  sequencer.SetSteps(Cadence());
  sequencer.SetTempo(120);
  sequencer.SetCountIn(4);
  sequencer.Start();
  Collect out;
  Play(sequencer, out, 2 * 24000 * 4 + 256);
  std::vector<std::pair<uint64_t, int>> clicks;
  for (const Sent& s : out.sent) {
    if (IsOn(s.message) && (s.message.status & 0x0F) == ClickChannel) {
      clicks.push_back({s.frame, s.message.data1});
    }
  }
  const std::vector<std::pair<uint64_t, int>> expected = {
      {0, ClickAccentNote}, {24000, ClickNote}, {48000, ClickNote}, {72000, ClickNote}};
  EXPECT_EQ(clicks, expected);  // no click after the count-in unless asked for
  EXPECT_EQ(Onsets(out.sent), (std::vector<uint64_t>{96000, 192000}));
  sequencer.Stop();
  Play(sequencer, out, 256);
  ExpectBalanced(out.sent);
}

TEST(StepSequencer, ClickOnEveryBeatWhileItPlays) {
  StepSequencer sequencer(44100);
  sequencer.SetSteps(Cadence(2));
  sequencer.SetTempo(60);
  sequencer.SetClick(true);
  sequencer.Start();
  Collect out;
  Play(sequencer, out, 8 * 44100 + 100);
  std::vector<int> clicks;
  for (const Sent& s : out.sent) {
    if (IsOn(s.message) && (s.message.status & 0x0F) == ClickChannel) {
      EXPECT_EQ(s.frame % 44100, 0u);
      clicks.push_back(s.message.data1);
    }
  }
  EXPECT_EQ(clicks, (std::vector<int>{75, 37, 37, 37, 75, 37, 37, 37}));
  ExpectBalanced(out.sent);
}

TEST(StepSequencer, StopEndsTheSoundingChordAtTheNextBlock) {
  StepSequencer sequencer(48000);
  sequencer.SetSteps(Cadence());
  sequencer.SetTempo(120);
  sequencer.SetLoop(true);
  sequencer.SetClick(true);
  sequencer.Start();
  Collect out;
  Play(sequencer, out, 30000);
  sequencer.Stop();
  const std::size_t before = out.sent.size();
  Play(sequencer, out, 256);
  ASSERT_EQ(out.sent.size(), before + 4);  // the three notes and the click
  for (std::size_t i = before; i < out.sent.size(); ++i) {
    EXPECT_TRUE(IsOff(out.sent[i].message));
    EXPECT_EQ(out.sent[i].frame, out.blockStart - 256);
  }
  Play(sequencer, out, 200000);
  EXPECT_EQ(out.sent.size(), before + 4);
  ExpectBalanced(out.sent);
}

TEST(StepSequencer, ANewTableChangesTheNextStepNeverTheSoundingOne) {
  StepSequencer sequencer(48000);
  sequencer.SetSteps(Cadence());
  sequencer.SetTempo(120);
  sequencer.Start();
  Collect out;
  Play(sequencer, out, 48000);  // halfway into the first step
  SequencerSteps inG = Cadence();
  inG.steps[0] = Chord({67, 71, 74});
  inG.steps[1] = Chord({60, 64, 67});
  sequencer.SetSteps(inG);
  Play(sequencer, out, 60000);
  std::vector<ShortMessage> atSecond;
  for (const Sent& s : out.sent) {
    if (s.frame == 96000) atSecond.push_back(s.message);
  }
  ASSERT_EQ(atSecond.size(), 6u);
  EXPECT_EQ(atSecond[0], NoteOffMessage(0, 60, 64));  // C major ends as it began
  EXPECT_EQ(atSecond[3], NoteOnMessage(0, 60, SequencerVelocity));  // G's subdominant
  sequencer.Stop();
  Play(sequencer, out, 256);
  ExpectBalanced(out.sent);
}

TEST(StepSequencer, ATempoChangeCountsFromTheNextBeat) {
  StepSequencer sequencer(48000);
  sequencer.SetSteps(Cadence(1));
  sequencer.SetTempo(120);
  sequencer.Start();
  Collect out;
  Play(sequencer, out, 256);
  sequencer.SetTempo(60);  // the beat at 24000 still comes at 120 bpm
  Play(sequencer, out, 24000 + 48000 * 3);
  EXPECT_EQ(Onsets(out.sent), (std::vector<uint64_t>{0, 24000, 72000, 120000}));
  EXPECT_EQ(sequencer.Tempo(), 60);
}

TEST(StepSequencer, NothingToPlayStartsNothing) {
  StepSequencer sequencer(48000);
  sequencer.Start();
  Collect out;
  Play(sequencer, out, 48000);
  EXPECT_FALSE(sequencer.Running());
  EXPECT_TRUE(out.sent.empty());
}

}  // namespace
}  // namespace kiravo
