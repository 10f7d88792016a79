// The all-off sweep driven by its owner's timer: the same messages and gaps as the waiting sweep,
// each step on a tick; a change of device that opens after its sweep; every note still ends.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "midi/chord_player.h"
#include "midi/midi_out_port.h"
#include "tests/unit/midi/recording_port.h"

namespace kiravo {
namespace {

using Action = RecordingBackend::Action;
using namespace std::chrono_literals;

// Notes the gaps asked for; the test fires each tick by hand.
class ManualTimer final : public SweepTimer {
 public:
  void Start(std::chrono::milliseconds gap) override {
    gaps.push_back(gap);
    running = true;
  }
  void Stop() override { running = false; }

  std::vector<std::chrono::milliseconds> gaps;
  bool running = false;
};

class TimedSweep : public ::testing::Test {
 protected:
  TimedSweep() : rig_({{"A", "B"}}) {
    port().SetSweepTimer(&timer_);
    port().ListDevices();
  }
  ~TimedSweep() override { port().SetSweepTimer(nullptr); }

  MidiOutPort& port() { return rig_.Port(); }
  RecordingBackend& recorder() { return rig_.Recorder(); }
  // Fires the ticks the port asks for, at most `limit`; how many fired.
  int Tick(int limit = 1000) {
    int fired = 0;
    while (timer_.running && fired < limit) {
      timer_.running = false;
      port().SweepStep();
      ++fired;
    }
    return fired;
  }
  std::vector<Action> Actions() {
    std::vector<Action> actions;
    for (const auto& event : rig_.Recorder().Events()) actions.push_back(event.action);
    return actions;
  }

  RecordingPort rig_;
  ManualTimer timer_;
};

TEST_F(TimedSweep, SendsOneMessagePerTickWithTheWaitingSweepsGapsAndNoPause) {
  ASSERT_EQ(port().Open(0), MidiOpenOk);
  recorder().ClearEvents();
  port().AllOffSweep();
  EXPECT_TRUE(port().Sweeping());
  EXPECT_EQ(recorder().SentMessages().size(), 1u);  // returns after the first message
  EXPECT_EQ(Tick(), 30);  // twenty-nine messages, then the gap after the last one
  EXPECT_FALSE(port().Sweeping());
  EXPECT_EQ(recorder().SentMessages(), SweepMessages());
  EXPECT_EQ(timer_.gaps, std::vector<std::chrono::milliseconds>(30, 10ms));
  EXPECT_TRUE(rig_.Pauses().empty());
  EXPECT_TRUE(port().IsOpen());
}

TEST_F(TimedSweep, AskedAgainItStartsOverAtTheFirstMessage) {
  ASSERT_EQ(port().Open(0), MidiOpenOk);
  recorder().ClearEvents();
  port().AllOffSweep();
  Tick(9);
  port().AllOffSweep();
  Tick();
  const std::vector<ShortMessage> sweep = SweepMessages();
  std::vector<ShortMessage> expected(sweep.begin(), sweep.begin() + 10);
  expected.insert(expected.end(), sweep.begin(), sweep.end());
  EXPECT_EQ(recorder().SentMessages(), expected);
}

// A close or the port's end in the middle of a sweep resets at once: nothing keeps sounding.
TEST_F(TimedSweep, ACloseMidSweepStopsItAndResets) {
  ASSERT_EQ(port().Open(0), MidiOpenOk);
  recorder().ClearEvents();
  port().AllOffSweep();
  Tick(4);
  port().Close();
  EXPECT_FALSE(timer_.running);
  EXPECT_FALSE(port().Sweeping());
  port().SweepStep();  // a tick already under way reaches nothing
  EXPECT_EQ(recorder().SentMessages().size(), 5u);
  EXPECT_EQ(recorder().Events().back().action, Action::Close);
  EXPECT_EQ(recorder().Events()[recorder().Events().size() - 2].action, Action::Reset);
}

TEST_F(TimedSweep, ATimerTakenAwayMidSweepLeavesTheRestToThePause) {
  ASSERT_EQ(port().Open(0), MidiOpenOk);
  recorder().ClearEvents();
  port().AllOffSweep();
  Tick(9);
  port().SetSweepTimer(nullptr);
  EXPECT_FALSE(port().Sweeping());
  EXPECT_EQ(recorder().SentMessages(), SweepMessages());
  EXPECT_EQ(rig_.Pauses().size(), 20u);
}

// While the old device is swept nothing plays; its notes end after the sweep, the new one opens.
TEST_F(TimedSweep, AChangeOfDeviceOpensTheNewOneOnceTheOldIsSwept) {
  ChordPlayer player(port());
  ASSERT_EQ(port().Open(0), MidiOpenOk);
  player.NoteOn(port().Handle(), 2, 60);
  recorder().ClearEvents();
  std::optional<MidiOpenError> result;
  port().ChangeDevice(1, [&](MidiOpenError opened) { result = opened; });
  EXPECT_TRUE(port().Switching());
  EXPECT_FALSE(port().IsOpen());
  EXPECT_EQ(port().Handle(), NoMidiHandle);
  player.NoteOn(port().Handle(), 0, 64);  // pressed during the sweep: played nowhere
  port().Send(NoteOnMessage(0, 65));
  port().AllOffSweep();  // ALLES AUS meanwhile adds nothing
  EXPECT_EQ(Tick(), 30);
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, MidiOpenOk);
  EXPECT_FALSE(port().Switching());
  EXPECT_EQ(recorder().OpenDevice(), "B");

  std::vector<ShortMessage> onA = SweepMessages();
  onA.push_back(NoteOffMessage(2, 60));
  EXPECT_EQ(recorder().SentMessagesTo("A"), onA);
  const std::vector<Action> actions = Actions();
  ASSERT_EQ(actions.size(), 33u);
  EXPECT_EQ(actions[31], Action::Close);  // no second reset after the sweep
  EXPECT_EQ(actions[32], Action::Open);
}

TEST_F(TimedSweep, AFailedOpenAfterTheSweepIsReported) {
  ASSERT_EQ(port().Open(0), MidiOpenOk);
  recorder().FailOpen("B", MidiOpenDriverError);
  std::optional<MidiOpenError> result;
  port().ChangeDevice(1, [&](MidiOpenError opened) { result = opened; });
  EXPECT_FALSE(result);
  Tick();
  EXPECT_EQ(result, MidiOpenDriverError);
  EXPECT_FALSE(port().IsOpen());
}

TEST_F(TimedSweep, AnotherChangeDuringTheSweepReplacesTheDeviceWithoutSweepingAgain) {
  ASSERT_EQ(port().Open(1), MidiOpenOk);
  recorder().ClearEvents();
  int first = 0;
  std::optional<MidiOpenError> second;
  port().ChangeDevice(1, [&](MidiOpenError) { ++first; });
  Tick(5);
  port().ChangeDevice(0, [&](MidiOpenError opened) { second = opened; });
  Tick();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, MidiOpenOk);
  EXPECT_EQ(recorder().OpenDevice(), "A");
  EXPECT_EQ(recorder().SentMessagesTo("B"), SweepMessages());
}

// A change under way ALLES AUS had begun sweeps the old device once, from its first message.
TEST_F(TimedSweep, AChangeDuringAllOffSweepsOnceMore) {
  ASSERT_EQ(port().Open(0), MidiOpenOk);
  recorder().ClearEvents();
  port().AllOffSweep();
  Tick(2);
  port().ChangeDevice(1, {});
  EXPECT_EQ(Tick(), 31);
  const std::vector<ShortMessage> sweep = SweepMessages();
  std::vector<ShortMessage> expected(sweep.begin(), sweep.begin() + 3);
  expected.insert(expected.end(), sweep.begin(), sweep.end());
  EXPECT_EQ(recorder().SentMessagesTo("A"), expected);
  EXPECT_EQ(recorder().OpenDevice(), "B");
}

TEST_F(TimedSweep, ACloseOrOpenDuringAChangeResetsTheOldDeviceAndForgetsTheChange) {
  for (const bool reopen : {false, true}) {
    SCOPED_TRACE(reopen ? "open" : "close");
    ASSERT_EQ(port().Open(0), MidiOpenOk);
    recorder().ClearEvents();
    bool called = false;
    port().ChangeDevice(1, [&](MidiOpenError) { called = true; });
    Tick(3);
    if (reopen) {
      ASSERT_EQ(port().Open(0), MidiOpenOk);
    } else {
      port().Close();
    }
    Tick();
    EXPECT_FALSE(called);
    EXPECT_FALSE(port().Switching());
    EXPECT_EQ(recorder().SentMessages().size(), 4u);
    const std::vector<Action> actions = Actions();
    ASSERT_GE(actions.size(), 6u);
    EXPECT_EQ(actions[4], Action::Reset);
    EXPECT_EQ(actions[5], Action::Close);
    EXPECT_EQ(recorder().OpenDevice(), reopen ? "A" : "");
    port().Close();
  }
}

TEST_F(TimedSweep, AClosedPortChangesDeviceAtOnce) {
  std::optional<MidiOpenError> result;
  port().ChangeDevice(1, [&](MidiOpenError opened) { result = opened; });
  EXPECT_EQ(result, MidiOpenOk);
  EXPECT_FALSE(timer_.running);
  EXPECT_TRUE(recorder().SentMessages().empty());
  EXPECT_EQ(recorder().OpenDevice(), "B");
}

}  // namespace
}  // namespace kiravo
