// The sequencer on sample time: onsets at their beats' frames for several rates and tempi, loop,
// count-in with its click, strums, MIDI clock, following a transport (start, stop, relocate), and
// every note-on ended at a step's end, a stop, a loop and any mix of both ways to run.
#include "midi/step_sequencer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace kiravo {
namespace {

// A message with its absolute frame, so tests can compare times without knowing the block size.
struct Sent {
  uint64_t frame;  // from the start of the first block
  ShortMessage message;
};

// The sequencer gives frames relative to the current block, and adding blockStart makes them
// absolute. Whoever calls Process has to advance blockStart after each block, or later messages
// get frames that are too early.
class Collect : public SequencerOutput {
 public:
  void Send(uint32_t frame, const ShortMessage& message) override {
    sent.push_back({blockStart + frame, message});
  }
  uint64_t blockStart = 0;
  std::vector<Sent> sent;
};

// A note-on with velocity 0 does not count as a strike.
bool IsOn(const ShortMessage& m) { return (m.status & 0xF0) == 0x90 && m.data2 > 0; }
// Accepts the note-off status alone, so ending a note by a note-on with velocity 0 would show up
// as a note left on.
bool IsOff(const ShortMessage& m) { return (m.status & 0xF0) == 0x80; }

SequencerChord Chord(std::vector<uint8_t> notes, uint16_t beats = 4, uint8_t channel = 0) {
  SequencerChord chord;
  chord.beats = beats;
  chord.channel = channel;
  // The order of the notes is kept, and it matters: a strum strikes them in this order.
  for (uint8_t note : notes) chord.notes[chord.noteCount++] = note;
  return chord;
}

// T-S-D-T in C.
SequencerSteps Cadence(uint16_t beats = 4) {
  // Four steps of equal length, 16 beats a round by default. The first and last chord are the
  // same, so when looping, the same notes end and start again on one frame.
  SequencerSteps steps;
  for (const auto& notes : {std::vector<uint8_t>{60, 64, 67}, {65, 69, 72}, {67, 71, 74},
                            {60, 64, 67}}) {
    steps.steps[steps.count++] = Chord(notes, beats);
  }
  return steps;
}

void Play(StepSequencer& sequencer, Collect& out, uint64_t frames, uint32_t period = 256) {
  // Runs whole blocks and so rounds up: 100000 frames become 391 blocks of 256, 100096 frames.
  // Afterwards blockStart is the first frame not yet played, and the last block began one period
  // before it.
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
    // Notes struck on the same frame count as one onset. The notes of a strummed chord have frames
    // of their own, so strum tests collect their note-ons themselves.
    if (onsets.empty() || onsets.back() != s.frame) onsets.push_back(s.frame);
  }
  return onsets;
}

// Drives the sequencer under a transport that rolls from `beat` on at `bpm`, block by block.
struct Transport {
  // The sequencer and the output are held by reference, so one test can go on using them directly
  // between runs. The order of the members is the order of the values in the tests' braces.
  StepSequencer& sequencer;
  Collect& out;
  uint32_t rate;
  double bpm;
  double beat = 0;
  bool rolling = true;
  void Run(uint64_t frames, uint32_t period = 256) {
    // A stopped transport still calls the sequencer in each block, with rolling false and the beat
    // standing still. That call is how the sequencer learns of the stop.
    for (uint64_t done = 0; done < frames; done += period) {
      sequencer.ProcessFollowing(period, {rolling, beat, bpm}, out);
      out.blockStart += period;
      // The beat passed is the one at the start of the block, so it moves on after the call. At
      // 48000 Hz and 120 bpm, 256 frames are about 0.0107 beats. A test that sets beat between two
      // runs makes a relocate.
      if (rolling) beat += period * bpm / (60.0 * rate);
    }
  }
};

// The frame of a transport beat that rolled from beat 0 at frame 0: (k * 60 * rate / bpm), down.
uint64_t TransportBeatFrame(double beat, uint32_t rate, double bpm) {
  // The small addend keeps a product that should be whole from falling to the frame before through
  // rounding. Beat 2 at 44100 Hz and 137 bpm is 38627.7 and gives frame 38627.
  return static_cast<uint64_t>(std::floor(beat * 60.0 * rate / bpm + 1e-6));
}

std::vector<Sent> System(const std::vector<Sent>& sent) {
  std::vector<Sent> system;
  for (const Sent& s : sent) {
    // From 0xF8 up are the real-time messages, here clock ticks, start and stop. They carry no
    // channel, so they are kept apart from the notes.
    if (s.message.status >= 0xF8) system.push_back(s);
  }
  return system;
}

// Every note-on is ended before it sounds again, and nothing is left on at the end.
void ExpectBalanced(const std::vector<Sent>& sent) {
  // Counts by channel and note number, so a click and a chord tone with the same number do not
  // disturb each other.
  std::map<std::pair<int, int>, int> on;
  for (const Sent& s : sent) {
    const auto key = std::pair{s.message.status & 0x0F, int{s.message.data1}};
    if (IsOn(s.message)) {
      EXPECT_EQ(on[key], 0) << "note " << key.second << " struck twice at " << s.frame << " "
                            << int{s.message.status};
      ++on[key];
    } else if (IsOff(s.message)) {
      EXPECT_EQ(on[key], 1) << "note " << key.second << " ended unstruck at " << s.frame;
      // Sets the count to 0 instead of lowering it, so one unmatched note-off is reported once and
      // does not push later counts below zero.
      on[key] = 0;
    }
  }
  // Holds only once everything has ended, so tests call it after the last step has run out or
  // after a stop and one more block.
  for (const auto& [key, count] : on) EXPECT_EQ(count, 0) << "note " << key.second << " left on";
}

struct TimingCase {
  uint32_t rate;
  int bpm;
  uint16_t beats;
  // Equal to beats * 60 * rate / bpm; for 44100 Hz, 100 bpm and 4 beats that is 4 * 26460 =
  // 105840. The cases divide evenly, so no rounding enters the expected onsets.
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
    // Five step lengths for four steps: the end of the last step falls inside the run, which is
    // what ends its notes and clears Running.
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
    // Four beats of 24000 frames put the second step at 96000.
    if (s.frame == 96000) atSecond.push_back(s);
  }
  ASSERT_EQ(atSecond.size(), 6u);
  // The three note-offs come first. In the other order, a note shared by two neighbouring chords
  // would be cut off right after its new strike.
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
  // Three rounds of four steps, then 1000 frames more, so that the onset at 1152000 falls inside
  // the run.
  Play(sequencer, out, 3 * 4 * 96000 + 1000);
  const std::vector<uint64_t> onsets = Onsets(out.sent);
  ASSERT_EQ(onsets.size(), 13u);  // three rounds and the next round's first chord
  // The onsets are whole multiples counted from frame 0, so no round may add a gap or drift.
  for (std::size_t i = 0; i < onsets.size(); ++i) EXPECT_EQ(onsets[i], i * 96000);
  EXPECT_TRUE(sequencer.Running());
  sequencer.Stop();
  // Stop is carried out by the next block; without this run the sounding chord would still be on.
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
  // The count-in takes 96000 frames and the first step another 96000. The extra block catches the
  // onset at 192000.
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
  // The count-in moves the first chord back by four beats, and the steps after it move along.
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
  // Four steps of two beats are eight beats of 44100 frames. The last 100 frames reach the end of
  // the last step, where no ninth click may sound.
  Play(sequencer, out, 8 * 44100 + 100);
  std::vector<int> clicks;
  for (const Sent& s : out.sent) {
    if (IsOn(s.message) && (s.message.status & 0x0F) == ClickChannel) {
      EXPECT_EQ(s.frame % 44100, 0u);
      clicks.push_back(s.message.data1);
    }
  }
  // The accent returns after four beats although a step has two, so it follows the bar and not the
  // change of chord.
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
  // The run ends at 30208, a little after the beat at 24000, so both the chord and that beat's
  // click are on when the stop comes.
  Play(sequencer, out, 30000);
  sequencer.Stop();
  const std::size_t before = out.sent.size();
  Play(sequencer, out, 256);
  ASSERT_EQ(out.sent.size(), before + 4);  // the three notes and the click
  for (std::size_t i = before; i < out.sent.size(); ++i) {
    EXPECT_TRUE(IsOff(out.sent[i].message));
    // The note-offs belong on the first frame of the block after Stop, without waiting for the end
    // of a beat or step.
    EXPECT_EQ(out.sent[i].frame, out.blockStart - 256);
  }
  // Further blocks must stay silent, although loop and click are still switched on.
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
  // The new table also replaces the step that is sounding, with notes other than those struck.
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
  // The note-off must come from what was struck and not from the new table. Its step 0 has no 60,
  // so going by the table would leave that note on.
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
  // Up to 24000 a beat lasts 24000 frames, after it 48000, hence onsets at 24000, 72000 and
  // 120000. The run goes on to the end of the last step.
  Play(sequencer, out, 24000 + 48000 * 3);
  EXPECT_EQ(Onsets(out.sent), (std::vector<uint64_t>{0, 24000, 72000, 120000}));
  EXPECT_EQ(sequencer.Tempo(), 60);
}

TEST(StepSequencer, NothingToPlayStartsNothing) {
  StepSequencer sequencer(48000);
  sequencer.Start();
  Collect out;
  // Start is called with no steps set; the run must give no message and leave the sequencer not
  // running.
  Play(sequencer, out, 48000);
  EXPECT_FALSE(sequencer.Running());
  EXPECT_TRUE(out.sent.empty());
}

struct FollowCase {
  uint32_t rate;
  // A double, because a transport's tempo need not be whole; one case uses 61.5.
  double bpm;
};

TEST(StepSequencerFollowing, OnsetsSitOnTheTransportsBeatsAtEveryRateAndTempo) {
  const FollowCase cases[] = {{48000, 90}, {44100, 90}, {48000, 120}, {44100, 137}, {48000, 61.5}};
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.bpm << " bpm");
    StepSequencer sequencer(c.rate);
    sequencer.SetSteps(Cadence(2));
    sequencer.SetTempo(100);  // its own tempo plays no part
    Collect out;
    Transport transport{sequencer, out, c.rate, c.bpm};
    // The steps last eight beats and the transport rolls for ten, so two beats follow after the
    // last step.
    transport.Run(TransportBeatFrame(10, c.rate, c.bpm));
    std::vector<uint64_t> expected;
    for (double beat : {0, 2, 4, 6}) expected.push_back(TransportBeatFrame(beat, c.rate, c.bpm));
    EXPECT_EQ(Onsets(out.sent), expected);
    // After its last step, without loop, nothing sounds while the transport rolls on.
    EXPECT_EQ(sequencer.SoundingStep(), -1);
    for (const Sent& s : out.sent) {
      // The last chord strikes 60 at beat 6 and must end at beat 8. The first chord also has a 60,
      // which ends at beat 2; comparing with expected[2], the frame of beat 4, leaves that
      // note-off out.
      if (IsOff(s.message) && s.message.data1 == 60 && s.frame > expected[2]) {
        EXPECT_EQ(s.frame, TransportBeatFrame(8, c.rate, c.bpm));
      }
    }
    ExpectBalanced(out.sent);
  }
}

TEST(StepSequencerFollowing, LoopsOnTheTransportsBarsAndTakesItsTempo) {
  StepSequencer sequencer(48000);
  sequencer.SetSteps(Cadence());
  sequencer.SetLoop(true);
  Collect out;
  Transport transport{sequencer, out, 48000, 90};
  // At 90 bpm a beat has 32000 frames and a round 16 beats. The sequencer gets no tempo of its
  // own, so this spacing can come from the transport alone.
  transport.Run(3 * 16 * 32000 + 1000);
  const std::vector<uint64_t> onsets = Onsets(out.sent);
  ASSERT_EQ(onsets.size(), 13u);
  for (std::size_t i = 0; i < onsets.size(); ++i) EXPECT_EQ(onsets[i], i * 4 * 32000);
  EXPECT_EQ(sequencer.SoundingStep(), 0);
  transport.rolling = false;
  // One block with rolling false is enough to end the sounding notes.
  transport.Run(256);
  EXPECT_FALSE(sequencer.Running());
  ExpectBalanced(out.sent);
}

TEST(StepSequencerFollowing, AStartInsideAStepSoundsThatStepAtOnce) {
  StepSequencer sequencer(48000);
  sequencer.SetSteps(Cadence());
  Collect out;
  Transport transport{sequencer, out, 48000, 120};
  transport.beat = 6.5;  // bar 2, beat 3 and a half: the subdominant's step
  transport.Run(3 * 24000);
  // Beat 6.5 lies in step 1, which covers beats 4 to 8, so its chord sounds at frame 0 instead of
  // waiting for a step to begin. Beat 8 is 1.5 beats on, 36000 frames.
  EXPECT_EQ(Onsets(out.sent), (std::vector<uint64_t>{0, 36000}));
  EXPECT_EQ(out.sent.front().message, NoteOnMessage(0, 65, SequencerVelocity));
  EXPECT_EQ(sequencer.SoundingStep(), 2);
  transport.rolling = false;
  transport.Run(256);
  ExpectBalanced(out.sent);
}

TEST(StepSequencerFollowing, ARelocateEndsTheChordAndStartsTheStepAtTheNewPlace) {
  StepSequencer sequencer(48000);
  sequencer.SetSteps(Cadence());
  sequencer.SetLoop(true);
  Collect out;
  Transport transport{sequencer, out, 48000, 120};
  transport.Run(5 * 24000);  // into the subdominant
  // The start of the next block, and so the first frame on which the jump can be heard.
  const uint64_t jumpedAt = out.blockStart;
  const std::size_t before = out.sent.size();
  // Nothing else announces the jump: the sequencer sees a beat that does not continue the block
  // before.
  transport.beat = 13.25;  // the last step's second beat
  transport.Run(256);
  // Three note-offs for the chord of step 1, then three note-ons for step 3, within one block.
  ASSERT_EQ(out.sent.size(), before + 6);
  for (std::size_t i = before; i < before + 3; ++i) {
    EXPECT_TRUE(IsOff(out.sent[i].message));
    EXPECT_EQ(out.sent[i].message.data1, std::vector<uint8_t>({65, 69, 72})[i - before]);
  }
  EXPECT_EQ(out.sent[before + 3].message, NoteOnMessage(0, 60, SequencerVelocity));
  EXPECT_EQ(out.sent[before + 3].frame, jumpedAt);
  EXPECT_EQ(sequencer.SoundingStep(), 3);
  // The next round starts on beat 16, 2.75 beats on.
  transport.Run(3 * 24000);
  // 2.75 beats of 24000 frames are 66000, counted from the jump and not from the next block.
  EXPECT_EQ(Onsets(out.sent).back(), jumpedAt + 66000);
  EXPECT_EQ(sequencer.SoundingStep(), 0);
  // Backwards too: to bar 1 beat 1.
  transport.beat = 0;
  // The chord of step 0 is already sounding when the transport goes back to beat 0, and it must
  // still be struck anew.
  transport.Run(256);
  EXPECT_EQ(Onsets(out.sent).back(), out.blockStart - 256);
  EXPECT_EQ(sequencer.SoundingStep(), 0);
  transport.rolling = false;
  transport.Run(256);
  ExpectBalanced(out.sent);
}

TEST(StepSequencerFollowing, TheTransportsStopEndsEveryNoteAndItsStartPlaysOn) {
  StepSequencer sequencer(44100);
  sequencer.SetSteps(Cadence());
  sequencer.SetClick(true);
  Collect out;
  Transport transport{sequencer, out, 44100, 90};
  // A beat has 29400 frames here and the run ends at 30208, so the click of the second beat is
  // still on and has to be ended with the chord.
  transport.Run(30000);
  transport.rolling = false;
  const std::size_t before = out.sent.size();
  transport.Run(256);
  ASSERT_EQ(out.sent.size(), before + 4);  // the chord's three notes and the click
  for (std::size_t i = before; i < out.sent.size(); ++i) {
    EXPECT_TRUE(IsOff(out.sent[i].message));
    EXPECT_EQ(out.sent[i].frame, out.blockStart - 256);
  }
  // While the transport stands still, further blocks must not repeat the note-offs.
  transport.Run(44100);
  EXPECT_EQ(out.sent.size(), before + 4);
  EXPECT_FALSE(sequencer.Running());
  // Rolling again from where it stood: the first step again, at once.
  transport.rolling = true;
  const uint64_t rolledAt = out.blockStart;
  transport.Run(256);
  // The beat did not move during the stop and still lies inside the first step, so the chord
  // sounds on the first frame and not at the next step.
  EXPECT_EQ(Onsets(out.sent).back(), rolledAt);
  EXPECT_EQ(sequencer.SoundingStep(), 0);
  // Stop keeps it silent under the rolling transport until Start.
  sequencer.Stop();
  // Eight beats pass in silence, which brings the transport to about beat 9. That is still inside
  // the 16 beats of the table, so Start finds a step to play even without loop.
  transport.Run(2 * 4 * 29400);
  EXPECT_EQ(Onsets(out.sent).back(), rolledAt);
  sequencer.Start();
  transport.Run(4 * 29400);
  EXPECT_GT(Onsets(out.sent).back(), rolledAt);
  transport.rolling = false;
  transport.Run(256);
  ExpectBalanced(out.sent);
}

TEST(StepSequencerFollowing, ClicksOnTheTransportsBeatsWithTheBarsFirstAccented) {
  StepSequencer sequencer(48000);
  sequencer.SetSteps(Cadence());
  sequencer.SetLoop(true);
  sequencer.SetClick(true);
  sequencer.SetCountIn(4);  // no count-in under a transport
  Collect out;
  Transport transport{sequencer, out, 48000, 90};
  transport.beat = 2;
  // Four beats of 32000 frames and a little more, so the click at 128000 is included.
  transport.Run(4 * 32000 + 100);
  std::vector<std::pair<uint64_t, int>> clicks;
  for (const Sent& s : out.sent) {
    if (IsOn(s.message) && (s.message.status & 0x0F) == ClickChannel) {
      clicks.push_back({s.frame, s.message.data1});
    }
  }
  // The run starts at beat 2, the third beat of a bar, so its first click is a plain one. The
  // accent falls on beat 4, 2 * 32000 = 64000 frames later: it follows the transport's bars and
  // not the moment of starting.
  const std::vector<std::pair<uint64_t, int>> expected = {
      {0, ClickNote}, {32000, ClickNote}, {64000, ClickAccentNote}, {96000, ClickNote},
      {128000, ClickNote}};
  EXPECT_EQ(clicks, expected);
  // Step 0 sounds at once from its middle, and step 1 follows on beat 4.
  EXPECT_EQ(Onsets(out.sent), (std::vector<uint64_t>{0, 64000}));
}

// Any mix of runs of its own, runs under a transport, starts, stops and relocates leaves no note
// on and strikes none twice.
TEST(StepSequencerFollowing, EveryNoteOnHasItsNoteOffWhateverTheMixOfCalls) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    // The standard fixes the numbers mt19937 gives for a seed, so a failing seed fails again in
    // the same way.
    std::mt19937 random(seed);
    StepSequencer sequencer(48000);
    SequencerSteps steps = Cadence(1);
    // At 300 bpm a beat has 9600 frames and a strum spreads over 6000 of them, so stops and jumps
    // often come when just part of a chord has been struck.
    for (SequencerChord& chord : steps.steps) chord.strumGapFrames = 3000;
    sequencer.SetSteps(steps);
    sequencer.SetTempo(300);
    sequencer.SetLoop(seed % 2 == 0);
    sequencer.SetClick(true);
    sequencer.SetClockOut(true);
    Collect out;
    double beat = 0;
    for (int call = 0; call < 400; ++call) {
      // Blocks of 64, 128, 256 or 512 frames, so the edges of blocks and beats keep meeting
      // differently.
      const uint32_t period = 64u << (random() % 4);
      switch (random() % 10) {
        case 0: sequencer.Start(); break;
        case 1: sequencer.Stop(); break;
        // Places from beat 0 to 15.75 in quarters of a beat. The table is four beats long, so many
        // jumps land behind its last step, which matters when loop is off.
        case 2: beat = static_cast<double>(random() % 64) / 4; break;
        default: break;
      }
      // About a third of the blocks run on the sequencer's own tempo. The transport's beat stands
      // still meanwhile, so the next block under the transport has to take over notes begun in the
      // other mode.
      if (random() % 3 == 0) {
        sequencer.Process(period, out);
      } else {
        const bool rolling = random() % 8 != 0;
        sequencer.ProcessFollowing(period, {rolling, beat, 300}, out);
        if (rolling) beat += period * 300.0 / (60.0 * 48000);
      }
      out.blockStart += period;
    }
    sequencer.Stop();
    // One block after the final stop must end whatever still sounds, no matter which way the
    // sequencer ran last.
    sequencer.Process(256, out);
    ExpectBalanced(out.sent);
  }
}

TEST(StepSequencer, StrumsAStepAsAPressDoesAcrossBlocks) {
  StepSequencer sequencer(48000);
  SequencerSteps steps = Cadence();
  steps.steps[0] = Chord({67, 64, 60});  // downwards: the highest first
  // A gap of 200 frames is shorter than a block of 256, and the third note at 400 falls into the
  // second block, so the strum has to be carried over.
  for (SequencerChord& chord : steps.steps) chord.strumGapFrames = 200;
  sequencer.SetSteps(steps);
  sequencer.SetTempo(120);
  sequencer.Start();
  Collect out;
  Play(sequencer, out, 96000 + 1024, 256);
  std::vector<std::pair<uint64_t, int>> ons;
  for (const Sent& s : out.sent) {
    if (IsOn(s.message)) ons.push_back({s.frame, s.message.data1});
  }
  // The second step counts its gaps from its own onset: 96000, 96200, 96400.
  const std::vector<std::pair<uint64_t, int>> expected = {
      {0, 67}, {200, 64}, {400, 60}, {96000, 65}, {96200, 69}, {96400, 72}};
  EXPECT_EQ(ons, expected);
  sequencer.Stop();
  Play(sequencer, out, 256);
  ExpectBalanced(out.sent);
}

TEST(StepSequencer, AStrumLongerThanItsStepStrikesOnlyTheNotesBeforeTheNextStep) {
  StepSequencer sequencer(48000);
  SequencerSteps steps;
  steps.steps[steps.count++] = Chord({48, 52, 55, 60, 64}, 1);
  steps.steps[steps.count++] = Chord({53, 57, 60}, 1);
  // The five notes of the first step would fall at 0, 3000, 6000, 9000 and 12000. The step ends at
  // 9600, so the fifth, 64, must be dropped and not struck into the next chord.
  for (SequencerChord& chord : steps.steps) chord.strumGapFrames = 3000;
  sequencer.SetSteps(steps);
  sequencer.SetTempo(300);  // 9600 frames a beat
  sequencer.Start();
  Collect out;
  // Two steps of one beat and a third beat, so the end of the second step falls inside the run.
  Play(sequencer, out, 3 * 9600);
  std::vector<std::pair<uint64_t, int>> ons;
  for (const Sent& s : out.sent) {
    if (IsOn(s.message)) ons.push_back({s.frame, s.message.data1});
  }
  const std::vector<std::pair<uint64_t, int>> expected = {
      {0, 48}, {3000, 52}, {6000, 55}, {9000, 60}, {9600, 53}, {12600, 57}, {15600, 60}};
  EXPECT_EQ(ons, expected);
  ExpectBalanced(out.sent);
}

TEST(StepSequencerFollowing, StrumsUnderATransportFromTheBeatsFrame) {
  StepSequencer sequencer(44100);
  SequencerSteps steps = Cadence();
  for (SequencerChord& chord : steps.steps) chord.strumGapFrames = 441;
  sequencer.SetSteps(steps);
  Collect out;
  Transport transport{sequencer, out, 44100, 90};
  // Runs past 118482, the last note of the second strum, in blocks of 128, so each gap of 441
  // frames spans several blocks.
  transport.Run(4 * 29400 + 2000, 128);
  std::vector<uint64_t> ons;
  for (const Sent& s : out.sent) {
    if (IsOn(s.message)) ons.push_back(s.frame);
  }
  // The second strum starts on the frame of beat 4, 4 * 29400 = 117600, and not at the start of
  // the block containing it.
  EXPECT_EQ(ons, (std::vector<uint64_t>{0, 441, 882, 117600, 118041, 118482}));
  transport.rolling = false;
  transport.Run(128);
  ExpectBalanced(out.sent);
}

struct ClockCase {
  uint32_t rate;
  int bpm;
};

TEST(StepSequencer, SendsMidiClockTwentyFourTimesABeatWithStartAndStop) {
  const ClockCase cases[] = {{48000, 120}, {44100, 100}, {48000, 90}, {44100, 133}};
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.bpm << " bpm");
    StepSequencer sequencer(c.rate);
    sequencer.SetSteps(Cadence(1));
    sequencer.SetTempo(c.bpm);
    sequencer.SetClockOut(true);
    sequencer.Start();
    Collect out;
    // Four steps of one beat end at beat 4; the fifth beat makes room for the stop message.
    Play(sequencer, out, BeatFrame(5, c.rate, c.bpm));
    const std::vector<Sent> system = System(out.sent);
    ASSERT_GE(system.size(), 3u);
    EXPECT_EQ(system.front().message, ClockStartMessage);
    // Start shares frame 0 with the first tick but must come before it.
    EXPECT_EQ(system.front().frame, 0u);
    EXPECT_EQ(system.back().message, ClockStopMessage);
    EXPECT_EQ(system.back().frame, BeatFrame(4, c.rate, c.bpm));  // where the last step ends
    std::vector<uint64_t> ticks;
    for (const Sent& s : system) {
      if (s.message == ClockTickMessage) ticks.push_back(s.frame);
    }
    // Four beats of 24 ticks, and one more on the frame where the last step ends, sent before the
    // stop.
    ASSERT_EQ(ticks.size(), 4u * ClockTicksPerBeat + 1);
    for (uint64_t t = 0; t < ticks.size(); ++t) {
      // The expected frame is worked out from the start for each tick and rounded down once, so
      // rounding cannot add up. At 44100 Hz and 133 bpm ticks 1 and 2 fall on 828 and 1657, not on
      // two times 828.
      EXPECT_EQ(ticks[t], t * 60 * c.rate / (uint64_t{ClockTicksPerBeat} * c.bpm)) << "tick " << t;
    }
  }
}

TEST(StepSequencer, ClockFollowsATempoChangeAndAStop) {
  StepSequencer sequencer(48000);
  sequencer.SetSteps(Cadence());
  sequencer.SetLoop(true);
  sequencer.SetTempo(120);
  sequencer.SetClockOut(true);
  sequencer.Start();
  Collect out;
  // Blocks of 250 divide 34000 evenly, so the stop can be expected on exactly that frame.
  Play(sequencer, out, 250, 250);
  sequencer.SetTempo(60);  // from the beat at 24000 on, a tick every 2000 frames
  Play(sequencer, out, 34000 - 250, 250);
  sequencer.Stop();
  Play(sequencer, out, 250, 250);
  const std::vector<Sent> system = System(out.sent);
  std::vector<uint64_t> ticks;
  for (const Sent& s : system) {
    if (s.message == ClockTickMessage) ticks.push_back(s.frame);
  }
  // The first beat has 24 ticks, 1000 frames apart. Then come 24000, 26000, 28000, 30000 and
  // 32000. The next tick would be due at 34000, where the stop takes its place.
  ASSERT_EQ(ticks.size(), 24u + 5);
  EXPECT_EQ(ticks[23], 23000u);
  EXPECT_EQ(ticks[24], 24000u);
  EXPECT_EQ(ticks[28], 32000u);
  EXPECT_EQ(system.back().message, ClockStopMessage);
  EXPECT_EQ(system.back().frame, 34000u);
  // No clock unless asked for.
  StepSequencer silent(48000);
  silent.SetSteps(Cadence());
  silent.Start();
  Collect none;
  Play(silent, none, 48000);
  EXPECT_TRUE(System(none.sent).empty());
}

TEST(StepSequencerFollowing, ClockOnTheTransportsTicksFromItsStartToItsStop) {
  StepSequencer sequencer(48000);
  sequencer.SetSteps(Cadence());
  sequencer.SetClockOut(true);
  Collect out;
  Transport transport{sequencer, out, 48000, 90};
  transport.Run(32000 + 100);
  transport.rolling = false;
  transport.Run(256);
  const std::vector<Sent> system = System(out.sent);
  // One start, the ticks 0 to 24 and one stop. Tick 24 is the first tick of the second beat, at
  // frame 32000, which the run just reaches.
  ASSERT_EQ(system.size(), 1u + 25 + 1);
  EXPECT_EQ(system.front().message, ClockStartMessage);
  for (std::size_t t = 0; t <= 24; ++t) {
    EXPECT_EQ(system[t + 1].message, ClockTickMessage);
    // 32000 / 24 is not whole, so frames round down: tick 1 falls on 1333 and tick 2 on 2666.
    EXPECT_EQ(system[t + 1].frame, t * 32000 / 24) << "tick " << t;
  }
  EXPECT_EQ(system.back().message, ClockStopMessage);
  // The run of 32100 frames is rounded up to 126 blocks of 256, so the first block of the standing
  // transport begins at 32256.
  EXPECT_EQ(system.back().frame, 32256u);
}

}  // namespace
}  // namespace kiravo
