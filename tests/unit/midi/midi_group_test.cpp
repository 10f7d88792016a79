// The start-up step and the device change over fake selectors and recording devices.
#include "midi/midi_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/midi/fake_selectors.h"
#include "tests/unit/midi/recording_port.h"

namespace kiravo {
namespace {

using Action = RecordingBackend::Action;

class MidiGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMidiTraceSink([this](std::string_view line) { trace_.emplace_back(line); });
  }
  void TearDown() override { SetMidiTraceSink(nullptr); }

  std::vector<std::string> trace_;
  FakeSelectors selectors_;
};

TEST_F(MidiGroupTest, StartUpWithTwoDevicesOpensAndShowsTheFirst) {
  RecordingPort rig({{"Interner Synthesizer"}, {"midi-monitor:input"}});
  EXPECT_TRUE(MidiStartUp(rig.port(), selectors_));
  EXPECT_EQ(selectors_.octave(), 5);
  EXPECT_EQ(selectors_.channel(), 0);
  EXPECT_EQ(selectors_.devices(),
            (std::vector<std::string>{"Interner Synthesizer", "midi-monitor:input"}));
  EXPECT_EQ(selectors_.devicePosition(), 0);
  EXPECT_EQ(rig.recorder(0).openDevice(), "Interner Synthesizer");
  EXPECT_FALSE(rig.recorder(1).isOpen());
  EXPECT_TRUE(selectors_.errors().empty());
  EXPECT_EQ(trace_, (std::vector<std::string>{"out open\n"}));
}

TEST_F(MidiGroupTest, StartUpWithOneDeviceOpensAndShowsIt) {
  RecordingPort rig({{"Only"}});
  MidiStartUp(rig.port(), selectors_);
  EXPECT_EQ(selectors_.devices(), (std::vector<std::string>{"Only"}));
  EXPECT_EQ(selectors_.devicePosition(), 0);
  EXPECT_EQ(rig.recorder().openDevice(), "Only");
}

TEST_F(MidiGroupTest, StartUpWithoutDevicesShowsTheErrorOnceAndRunsClosed) {
  RecordingPort rig({{}});
  MidiStartUp(rig.port(), selectors_);
  EXPECT_TRUE(selectors_.devices().empty());
  EXPECT_EQ(selectors_.devicePosition(), -1);
  EXPECT_FALSE(rig.port().isOpen());
  ASSERT_EQ(selectors_.errors().size(), 1u);
  EXPECT_EQ(selectors_.errors()[0].text, "midiOutOpen failed 1");
  EXPECT_EQ(selectors_.errors()[0].detail, DescribeMidiOpenError(MidiOpenNoSuchDevice));
}

struct OpenErrorRow {
  int code;
  const char* text;
};

class MidiGroupOpenError : public MidiGroupTest,
                           public ::testing::WithParamInterface<OpenErrorRow> {};

TEST_P(MidiGroupOpenError, TheBoxNamesTheCodeAndTheCauseAndThePortStaysClosed) {
  RecordingPort rig({{"Interner Synthesizer"}, {"A"}});
  rig.recorder(0).failOpens(GetParam().code);
  MidiStartUp(rig.port(), selectors_);
  ASSERT_EQ(selectors_.errors().size(), 1u);
  EXPECT_EQ(selectors_.errors()[0].text, GetParam().text);
  EXPECT_EQ(selectors_.errors()[0].detail, DescribeMidiOpenError(GetParam().code));
  EXPECT_FALSE(rig.port().isOpen());
  EXPECT_EQ(selectors_.devicePosition(), 0);  // the selector keeps showing the chosen entry
  rig.port().Send(NoteOnMessage(0, 60));
  EXPECT_TRUE(rig.recorder(0).sentMessages().empty());
  EXPECT_TRUE(rig.recorder(1).sentMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, MidiGroupOpenError,
    ::testing::Values(OpenErrorRow{MidiOpenNoSuchDevice, "midiOutOpen failed 1"},
                      OpenErrorRow{MidiOpenDriverError, "midiOutOpen failed 2"},
                      OpenErrorRow{MidiOpenNoSoundfont, "midiOutOpen failed 3"},
                      OpenErrorRow{MidiOpenNoAudioOutput, "midiOutOpen failed 4"},
                      OpenErrorRow{MidiOpenSynthError, "midiOutOpen failed 5"},
                      OpenErrorRow{70000, "midiOutOpen failed 4464"}));

TEST_F(MidiGroupTest, ASecondStartUpNeitherDoublesTheListNorLosesTheChoice) {
  RecordingPort rig({{"Synth"}, {"A", "B"}});
  MidiStartUp(rig.port(), selectors_);
  selectors_.setDevicePosition(2);
  SelectDevice(rig.port(), selectors_);
  ASSERT_EQ(rig.recorder(1).openDevice(), "B");

  rig.recorder(1).addDevice("C");
  MidiStartUp(rig.port(), selectors_);
  EXPECT_EQ(selectors_.devices(), (std::vector<std::string>{"Synth", "A", "B", "C"}));
  EXPECT_EQ(selectors_.devicePosition(), 2);
  EXPECT_EQ(rig.recorder(1).openDevice(), "B");
  EXPECT_TRUE(selectors_.errors().empty());
}

TEST_F(MidiGroupTest, ASecondStartUpFallsBackToTheFirstWhenTheChosenDeviceIsGone) {
  RecordingPort rig({{"Synth"}, {"A", "B"}});
  MidiStartUp(rig.port(), selectors_);
  selectors_.setDevicePosition(2);
  SelectDevice(rig.port(), selectors_);
  rig.recorder(1).removeDevice("B");
  MidiStartUp(rig.port(), selectors_);
  EXPECT_EQ(selectors_.devices(), (std::vector<std::string>{"Synth", "A"}));
  EXPECT_EQ(selectors_.devicePosition(), 0);
  EXPECT_EQ(rig.recorder(0).openDevice(), "Synth");
  EXPECT_TRUE(selectors_.errors().empty());
}

TEST_F(MidiGroupTest, ThePreferredNameChoosesTheFirstDeviceContainingIt) {
  RecordingPort rig({{"Interner Synthesizer"},
                     {"system:midi_playback_1", "midi-monitor:input", "midi-monitor-2:input"}});
  EXPECT_TRUE(MidiStartUp(rig.port(), selectors_, "Midi-Monitor"));
  EXPECT_EQ(selectors_.devicePosition(), 2);
  EXPECT_EQ(rig.recorder(1).openDevice(), "midi-monitor:input");
}

TEST_F(MidiGroupTest, APreferredNameThatMatchesNothingFallsBackToTheFirstAndSaysSo) {
  RecordingPort rig({{"Interner Synthesizer"}, {"A"}});
  EXPECT_FALSE(MidiStartUp(rig.port(), selectors_, "nowhere"));
  EXPECT_EQ(selectors_.devicePosition(), 0);
  EXPECT_EQ(rig.recorder(0).openDevice(), "Interner Synthesizer");
}

TEST_F(MidiGroupTest, TheEarlierChoiceWinsOverThePreferredName) {
  RecordingPort rig({{"Synth"}, {"A", "B"}});
  MidiStartUp(rig.port(), selectors_, "A");
  selectors_.setDevicePosition(2);
  SelectDevice(rig.port(), selectors_);
  EXPECT_TRUE(MidiStartUp(rig.port(), selectors_, "A"));
  EXPECT_EQ(selectors_.devicePosition(), 2);
}

TEST_F(MidiGroupTest, ADeviceChangeSweepsResetsAndClosesTheOldDeviceThenOpensTheNew) {
  RecordingPort rig({{"A", "B"}});
  MidiStartUp(rig.port(), selectors_);
  rig.recorder().clearEvents();
  trace_.clear();
  selectors_.setDevicePosition(1);
  SelectDevice(rig.port(), selectors_);

  const auto& events = rig.recorder().events();
  ASSERT_EQ(events.size(), 33u);
  const std::vector<ShortMessage> sweep = SweepMessages();
  for (std::size_t i = 0; i < 30; ++i) {
    EXPECT_EQ(events[i].action, Action::Send);
    EXPECT_EQ(events[i].device, "A");
    EXPECT_EQ(events[i].bytes,
              (std::vector<uint8_t>{sweep[i].status, sweep[i].data1, sweep[i].data2}));
  }
  EXPECT_EQ(events[30].action, Action::Reset);
  EXPECT_EQ(events[31].action, Action::Close);
  EXPECT_EQ(events[32].action, Action::Open);
  EXPECT_EQ(events[32].device, "B");
  EXPECT_EQ(trace_, (std::vector<std::string>{"out closed\n", "out open\n"}));
  EXPECT_EQ(rig.pauses().size(), 30u);
}

TEST_F(MidiGroupTest, ChoosingTheSameEntryAgainStillClosesAndReopens) {
  RecordingPort rig({{"A"}});
  MidiStartUp(rig.port(), selectors_);
  const MidiHandle before = rig.port().handle();
  SelectDevice(rig.port(), selectors_);
  EXPECT_TRUE(rig.port().isOpen());
  EXPECT_NE(rig.port().handle(), before);
  EXPECT_EQ(rig.recorder().sentMessages(), SweepMessages());
}

TEST_F(MidiGroupTest, NoSelectionOpensTheDefaultOutput) {
  RecordingPort rig({{"Synth"}, {"A"}});
  MidiStartUp(rig.port(), selectors_);
  selectors_.setDevicePosition(-1);
  SelectDevice(rig.port(), selectors_);
  EXPECT_EQ(rig.recorder(0).openDevice(), "Synth");
}

TEST_F(MidiGroupTest, ADeviceThatVanishedAfterTheListGivesItsCodeAndNoOtherDevice) {
  RecordingPort rig({{"Synth"}, {"A", "B"}});
  MidiStartUp(rig.port(), selectors_);
  rig.recorder(1).removeDevice("A");
  selectors_.setDevicePosition(1);
  SelectDevice(rig.port(), selectors_);
  ASSERT_EQ(selectors_.errors().size(), 1u);
  EXPECT_EQ(selectors_.errors()[0].text, "midiOutOpen failed 1");
  EXPECT_FALSE(rig.port().isOpen());
  EXPECT_FALSE(rig.recorder(1).isOpen());
}

TEST_F(MidiGroupTest, AFailedChangeLeavesThePortClosedUntilALaterChangeSucceeds) {
  RecordingPort rig({{"A", "B"}});
  MidiStartUp(rig.port(), selectors_);
  rig.recorder().failOpen("B", MidiOpenDriverError);
  selectors_.setDevicePosition(1);
  SelectDevice(rig.port(), selectors_);
  EXPECT_FALSE(rig.port().isOpen());
  EXPECT_EQ(selectors_.devicePosition(), 1);
  trace_.clear();
  selectors_.setDevicePosition(0);
  SelectDevice(rig.port(), selectors_);
  EXPECT_TRUE(rig.port().isOpen());
  EXPECT_EQ(trace_, (std::vector<std::string>{"out open\n"}));  // nothing was open to close
  EXPECT_EQ(selectors_.errors().size(), 1u);
}

}  // namespace
}  // namespace kiravo
