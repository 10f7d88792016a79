// The live core behind its hand-over: a published board plays from the next message on, a chord
// that sounds across a change ends with its own notes, and what sounded comes back in order; a
// playing progression follows a timebase master while there is one.
#include "board/live_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kiravo {
namespace {

struct Recorded : FrameSink {
  std::vector<LiveEvent> events;
  bool Send(uint32_t frame, ShortMessage message) override {
    events.push_back({frame, message});
    return true;
  }
};

std::vector<uint8_t> NotesOf(const std::vector<LiveEvent>& events, uint8_t kind) {
  std::vector<uint8_t> notes;
  for (const LiveEvent& event : events) {
    if ((event.message.status & 0xF0) == kind) notes.push_back(event.message.data1);
  }
  return notes;
}

class LiveInputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { table_ = std::make_unique<const LiveChordTable>(); }
  static void TearDownTestSuite() { table_.reset(); }

  LiveSettings InKey(int keyPosition) const {
    LiveSettings settings;
    settings.board.keyPosition = keyPosition;
    return settings;
  }

  static std::unique_ptr<const LiveChordTable> table_;
  std::unique_ptr<LiveInput> input_ = std::make_unique<LiveInput>(*table_);
  Recorded out_;
};

std::unique_ptr<const LiveChordTable> LiveInputTest::table_;

TEST_F(LiveInputTest, APublishedBoardPlaysFromTheNextMessageAndAHeldChordEndsWithItsOwnNotes) {
  input_->Publish(InKey(0));
  input_->Feed(3, NoteOnMessage(0, 36, 100), out_);  // C dur
  input_->Publish(InKey(7));                           // G
  input_->Feed(9, NoteOffMessage(0, 36), out_);
  input_->Feed(12, NoteOnMessage(0, 36, 100), out_);
  input_->FinishPeriod(256, out_);
  EXPECT_EQ(NotesOf(out_.events, 0x90), (std::vector<uint8_t>{60, 64, 67, 67, 71, 74}));
  EXPECT_EQ(NotesOf(out_.events, 0x80), (std::vector<uint8_t>{60, 64, 67}));
  std::vector<uint32_t> frames;
  for (const LiveEvent& event : out_.events) frames.push_back(event.frame);
  EXPECT_EQ(frames, (std::vector<uint32_t>{3, 3, 3, 9, 9, 9, 12, 12, 12}));
}

TEST_F(LiveInputTest, SeveralPublishedBoardsBeforeAMessageLeaveTheLastOne) {
  for (int key : {2, 5, 9}) input_->Publish(InKey(key));
  input_->Feed(0, NoteOnMessage(0, 36, 100), out_);  // A dur
  EXPECT_EQ(NotesOf(out_.events, 0x90), (std::vector<uint8_t>{69, 73, 76}));
}

TEST_F(LiveInputTest, ReportsCarryEachMessageAndWhatSoundsAfterIt) {
  input_->Publish(InKey(0));
  int wakes = 0;
  input_->SetWake([&wakes] { ++wakes; });
  input_->Feed(0, NoteOnMessage(0, 42, 90), out_);  // the tonic parallel: A moll
  input_->Feed(1, NoteOnMessage(0, 72, 80), out_);  // passed on
  input_->Fed();
  input_->Fed();
  EXPECT_EQ(wakes, 1) << "one wake until the reports are taken";
  std::vector<LiveReport> reports;
  input_->Take(reports);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].input, NoteOnMessage(0, 42, 90));
  EXPECT_EQ(reports[0].sounding, 7);
  EXPECT_EQ(std::vector<int16_t>(reports[0].chord.Notes().begin(), reports[0].chord.Notes().end()),
            (std::vector<int16_t>{69, 72, 76}));
  EXPECT_EQ(reports[1].input, NoteOnMessage(0, 72, 80));
  input_->Feed(2, NoteOffMessage(0, 42), out_);
  input_->Fed();
  EXPECT_EQ(wakes, 2);
  input_->Take(reports);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].sounding, 0);
  EXPECT_EQ(reports[0].chord.count, 0u);
}

TEST_F(LiveInputTest, AFullReportRingCountsWhatItLosesAndPlaysOn) {
  input_->Publish(InKey(0));
  for (std::size_t i = 0; i < LiveInput::ReportCapacity + 5; ++i) {
    input_->Feed(0, ControlChangeMessage(0, 1, static_cast<uint8_t>(i & 0x7F)), out_);
  }
  EXPECT_EQ(input_->LostReports(), 5u);
  EXPECT_EQ(out_.events.size(), LiveInput::ReportCapacity + 5);
  std::vector<LiveReport> reports;
  input_->Take(reports);
  EXPECT_EQ(reports.size(), LiveInput::ReportCapacity);
}

TEST_F(LiveInputTest, EndAllEndsWhatSoundsAtItsFrame) {
  input_->Publish(InKey(0));
  input_->Feed(0, NoteOnMessage(0, 36, 100), out_);
  input_->EndAll(17, out_);
  const std::vector<uint8_t> offs = NotesOf(out_.events, 0x80);
  EXPECT_EQ(offs, (std::vector<uint8_t>{60, 64, 67}));
  EXPECT_EQ(out_.events.back().frame, 17u);
}

// The count-in and the click reach the sequencer: a bar of clicks before the first chord, the
// click on every beat after it, claves on a bar's first beat and side stick on the others.
TEST_F(LiveInputTest, ACountInAndTheClickComeWithThePublishedProgression) {
  struct Case {
    bool countIn;
    bool click;
    uint64_t firstChordBeat;
    std::vector<std::pair<uint64_t, uint8_t>> clicks;  // beat, note; in the first six beats
  };
  const std::vector<Case> cases = {
      {false, false, 0, {}},
      {true, false, 4, {{0, 75}, {1, 37}, {2, 37}, {3, 37}}},
      {false, true, 0, {{0, 75}, {1, 37}, {2, 37}, {3, 37}, {4, 75}, {5, 37}}},
      {true, true, 4, {{0, 75}, {1, 37}, {2, 37}, {3, 37}, {4, 75}, {5, 37}}},
  };
  constexpr uint32_t Period = 4800;
  constexpr uint64_t Beat = 24000;  // at 120 BPM and 48 kHz
  for (const Case& c : cases) {
    LiveInput input(*table_);
    LiveProgression progression;
    progression.steps.count = 1;
    progression.steps.steps[0] = SequencerChord{4, 0, 3, {60, 64, 67}};
    progression.tempo = 120;
    progression.loop = true;
    progression.countIn = c.countIn;
    progression.click = c.click;
    progression.playing = true;
    input.PublishProgression(progression);
    std::vector<uint64_t> chordOns;
    std::vector<std::pair<uint64_t, uint8_t>> clicks;
    for (uint64_t start = 0; start < 6 * Beat; start += Period) {
      Recorded out;
      input.BeginPeriod(Period, nullptr, out);
      input.FinishPeriod(Period, out);
      for (const LiveEvent& event : out.events) {
        const bool on = (event.message.status & 0xF0) == 0x90 && event.message.data2 > 0;
        if (!on) continue;
        if ((event.message.status & 0x0F) == ClickChannel) {
          clicks.emplace_back((start + event.frame) / Beat, event.message.data1);
        } else if (event.message.data1 == 60) {
          chordOns.push_back(start + event.frame);
        }
      }
    }
    const std::string name = std::string(c.countIn ? "count-in" : "no count-in") + ", " +
                             (c.click ? "click" : "no click");
    ASSERT_FALSE(chordOns.empty()) << name;
    EXPECT_EQ(chordOns.front(), c.firstChordBeat * Beat) << name;
    EXPECT_EQ(clicks, c.clicks) << name;
  }
}

// A period with the progression's beats and trigger notes: one stream in frame order, whichever
// of the two comes first in the period.
TEST_F(LiveInputTest, TheProgressionsBeatsAndTheTriggersLeaveInFrameOrder) {
  constexpr uint32_t Period = 1024;
  constexpr uint64_t Beat = 24000;  // at 120 BPM and 48 kHz
  LiveProgression progression;
  progression.steps.count = 2;
  progression.steps.steps[0] = SequencerChord{1, 1, 1, {50}};
  progression.steps.steps[1] = SequencerChord{1, 1, 1, {52}};
  progression.tempo = 120;
  progression.playing = true;
  input_->Publish(InKey(0));
  input_->PublishProgression(progression);
  // Beat 2 falls at 24,000: in the period from 23,552 at frame 448, between the two triggers.
  for (uint64_t start = 0; start < 2 * Beat; start += Period) {
    input_->BeginPeriod(Period, nullptr, out_);
    if (start == 23 * Period) {
      input_->Feed(100, NoteOnMessage(0, 36, 100), out_);
      input_->Feed(900, NoteOffMessage(0, 36), out_);
    }
    input_->FinishPeriod(Period, out_);
    if (start == 23 * Period) {
      std::vector<std::pair<uint32_t, uint8_t>> order;
      for (const LiveEvent& event : out_.events) order.emplace_back(event.frame, event.message.data1);
      const std::vector<std::pair<uint32_t, uint8_t>> expected = {
          {100, 60}, {100, 64}, {100, 67}, {448, 50}, {448, 52}, {900, 60}, {900, 64}, {900, 67}};
      EXPECT_EQ(order, expected);
    }
    out_.events.clear();
  }
}

// A progression played once ends by itself; a table published again before the window has seen
// the end starts nothing, a new Play starts it from step 1.
TEST_F(LiveInputTest, OnlyANewPlayStartsAProgressionThatEnded) {
  constexpr uint32_t Period = 4800;
  LiveProgression progression;
  progression.steps.count = 1;
  progression.steps.steps[0] = SequencerChord{1, 0, 1, {60}};
  progression.tempo = 120;
  progression.playing = true;
  progression.plays = 1;
  input_->PublishProgression(progression);
  const auto onsIn = [this](int periods) {
    out_.events.clear();
    for (int i = 0; i < periods; ++i) {
      input_->BeginPeriod(Period, nullptr, out_);
      input_->FinishPeriod(Period, out_);
    }
    return NotesOf(out_.events, 0x90).size();
  };
  EXPECT_EQ(onsIn(10), 1u);  // one beat is five periods
  EXPECT_FALSE(input_->ProgressionRunning());
  input_->PublishProgression(progression);  // a board refresh, the same Play
  EXPECT_EQ(onsIn(10), 0u);
  progression.plays = 2;
  input_->PublishProgression(progression);
  EXPECT_EQ(onsIn(10), 1u);
}

// A progression armed under a master: silent while the transport stands, on the master's beats
// while it rolls, on from step 1 on its own tempo when the master goes away.
TEST_F(LiveInputTest, APlayingProgressionFollowsTheMasterWhileThereIsOne) {
  LiveProgression progression;
  for (uint8_t root : {60, 65, 67, 60}) {
    SequencerChord& chord = progression.steps.steps[progression.steps.count++];
    chord.beats = 1;
    chord.noteCount = 1;
    chord.notes[0] = root;
  }
  progression.tempo = 120;
  progression.loop = true;
  progression.playing = true;
  progression.sampleRate = 48000;
  input_->PublishProgression(progression);
  const auto period = [this](const TransportPosition* master) {
    out_.events.clear();
    input_->BeginPeriod(1000, master, out_);
    input_->FinishPeriod(1000, out_);
    return NotesOf(out_.events, 0x90);
  };
  TransportPosition master{false, 0, 90};
  EXPECT_TRUE(period(&master).empty());  // armed, the transport stands
  EXPECT_TRUE(input_->ProgressionRunning());
  EXPECT_TRUE(input_->FollowsMaster());
  // Rolling from inside step 3: it sounds at once, step 4 on beat 3, 320 frames on.
  master = {true, 2.99, 90};
  EXPECT_EQ(period(&master), (std::vector<uint8_t>{67, 60}));
  EXPECT_EQ(out_.events.back().frame, 320u);
  EXPECT_EQ(input_->PlayingStep(), 3);
  master.rolling = false;
  EXPECT_TRUE(period(&master).empty());
  EXPECT_EQ(NotesOf(out_.events, 0x80), (std::vector<uint8_t>{60}));
  EXPECT_TRUE(input_->ProgressionRunning());
  // No master: its own tempo, from step 1 at once.
  EXPECT_EQ(period(nullptr), (std::vector<uint8_t>{60}));
  EXPECT_EQ(out_.events.front().frame, 0u);
  EXPECT_FALSE(input_->FollowsMaster());
  EXPECT_EQ(input_->PlayingStep(), 0);
  input_->EndAll(0, out_);
  EXPECT_EQ(NotesOf(out_.events, 0x80), (std::vector<uint8_t>{60}));
  EXPECT_FALSE(input_->ProgressionRunning());
}

}  // namespace
}  // namespace kiravo
