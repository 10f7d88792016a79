// The start-up step and the device change over fake selectors and recording devices.
#include "midi/midi_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/midi_trace.h"
#include "tests/unit/midi/fake_selectors.h"
#include "tests/unit/midi/recording_port.h"

namespace kiravo {
namespace {

using Action = RecordingBackend::Action;

// Runs the start-up step and device changes against fake selectors and backends that record what
// they are told. Each test builds a rig from lists of device names, one list per backend, and
// calls MidiStartUp, which fills the selector and opens a device. It then moves the selector and
// calls SelectDevice, since moving it alone opens nothing. Results are read from three places: the
// selectors, the recorders' events and the trace lines this fixture collects.
class MidiGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMidiTraceSink([this](std::string_view line) { trace_.emplace_back(line); });
  }
  // The sink holds a pointer to this fixture, so it has to be removed before the fixture is gone.
  void TearDown() override { SetMidiTraceSink(nullptr); }

  std::vector<std::string> trace_;
  FakeSelectors selectors_;
};

TEST_F(MidiGroupTest, StartUpWithTwoDevicesOpensAndShowsTheFirst) {
  // Positions run on across the backends: the synthesizer is 0 and the monitor, first in the
  // second backend, is 1.
  RecordingPort rig({{"Interner Synthesizer"}, {"midi-monitor:input"}});
  EXPECT_TRUE(MidiStartUp(rig.Port(), selectors_));
  EXPECT_EQ(selectors_.Octave(), 5);
  EXPECT_EQ(selectors_.Channel(), 0);
  EXPECT_EQ(selectors_.Devices(),
            (std::vector<std::string>{"Interner Synthesizer", "midi-monitor:input"}));
  EXPECT_EQ(selectors_.DevicePosition(), 0);
  EXPECT_EQ(rig.Recorder(0).OpenDevice(), "Interner Synthesizer");
  EXPECT_FALSE(rig.Recorder(1).IsOpen());
  EXPECT_TRUE(selectors_.Errors().empty());
  EXPECT_EQ(trace_, (std::vector<std::string>{"out open\n"}));
}

TEST_F(MidiGroupTest, StartUpWithOneDeviceOpensAndShowsIt) {
  RecordingPort rig({{"Only"}});
  MidiStartUp(rig.Port(), selectors_);
  EXPECT_EQ(selectors_.Devices(), (std::vector<std::string>{"Only"}));
  EXPECT_EQ(selectors_.DevicePosition(), 0);
  EXPECT_EQ(rig.Recorder().OpenDevice(), "Only");
}

// An empty list is still an attempt to open, which is why exactly one error box with code 1
// appears and the selector stays at -1.
TEST_F(MidiGroupTest, StartUpWithoutDevicesShowsTheErrorOnceAndRunsClosed) {
  RecordingPort rig({{}});
  MidiStartUp(rig.Port(), selectors_);
  EXPECT_TRUE(selectors_.Devices().empty());
  EXPECT_EQ(selectors_.DevicePosition(), -1);
  EXPECT_FALSE(rig.Port().IsOpen());
  ASSERT_EQ(selectors_.Errors().size(), 1u);
  EXPECT_EQ(selectors_.Errors()[0].text, "midiOutOpen failed 1");
  EXPECT_EQ(selectors_.Errors()[0].detail, DescribeMidiOpenError(MidiOpenNoSuchDevice));
}

struct OpenErrorRow {
  int code;
  const char* text;
};

// Inherits the selectors and the trace, and adds one open error per run.
class MidiGroupOpenError : public MidiGroupTest,
                           public ::testing::WithParamInterface<OpenErrorRow> {};

TEST_P(MidiGroupOpenError, TheBoxNamesTheCodeAndTheCauseAndThePortStaysClosed) {
  RecordingPort rig({{"Interner Synthesizer"}, {"A"}});
  // Has to be set before MidiStartUp, which already opens the device. The second backend would
  // open normally, so the checks below also show that there is no fallback to it.
  rig.Recorder(0).FailOpens(GetParam().code);
  MidiStartUp(rig.Port(), selectors_);
  ASSERT_EQ(selectors_.Errors().size(), 1u);
  EXPECT_EQ(selectors_.Errors()[0].text, GetParam().text);
  EXPECT_EQ(selectors_.Errors()[0].detail, DescribeMidiOpenError(GetParam().code));
  EXPECT_FALSE(rig.Port().IsOpen());
  EXPECT_EQ(selectors_.DevicePosition(), 0);  // the selector keeps showing the chosen entry
  rig.Port().Send(NoteOnMessage(0, 60));
  EXPECT_TRUE(rig.Recorder(0).SentMessages().empty());
  EXPECT_TRUE(rig.Recorder(1).SentMessages().empty());
}

// The box shows only the low 16 bits of the code: 70000 - 65536 = 4464. The detail is still looked
// up with the full 70000.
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
  MidiStartUp(rig.Port(), selectors_);
  // Position 2 is "B": "Synth" is 0 and the second backend starts at 1.
  selectors_.SetDevicePosition(2);
  SelectDevice(rig.Port(), selectors_);
  ASSERT_EQ(rig.Recorder(1).OpenDevice(), "B");

  rig.Recorder(1).AddDevice("C");
  // The list is rebuilt with "C" in it, and the earlier choice is selected and opened again.
  MidiStartUp(rig.Port(), selectors_);
  EXPECT_EQ(selectors_.Devices(), (std::vector<std::string>{"Synth", "A", "B", "C"}));
  EXPECT_EQ(selectors_.DevicePosition(), 2);
  EXPECT_EQ(rig.Recorder(1).OpenDevice(), "B");
  EXPECT_TRUE(selectors_.Errors().empty());
}

// "B" was at position 2, which the shorter list no longer has. Start-up falls back to position 0
// without an error box, and "Synth" is opened in place of the missing device.
TEST_F(MidiGroupTest, ASecondStartUpFallsBackToTheFirstWhenTheChosenDeviceIsGone) {
  RecordingPort rig({{"Synth"}, {"A", "B"}});
  MidiStartUp(rig.Port(), selectors_);
  selectors_.SetDevicePosition(2);
  SelectDevice(rig.Port(), selectors_);
  rig.Recorder(1).RemoveDevice("B");
  MidiStartUp(rig.Port(), selectors_);
  EXPECT_EQ(selectors_.Devices(), (std::vector<std::string>{"Synth", "A"}));
  EXPECT_EQ(selectors_.DevicePosition(), 0);
  EXPECT_EQ(rig.Recorder(0).OpenDevice(), "Synth");
  EXPECT_TRUE(selectors_.Errors().empty());
}

TEST_F(MidiGroupTest, ThePreferredNameChoosesTheFirstDeviceContainingIt) {
  RecordingPort rig({{"Interner Synthesizer"},
                     {"system:midi_playback_1", "midi-monitor:input", "midi-monitor-2:input"}});
  // The match ignores case and accepts part of a name. Both monitor entries contain the text, so
  // the earlier one, at position 2, wins.
  EXPECT_TRUE(MidiStartUp(rig.Port(), selectors_, "Midi-Monitor"));
  EXPECT_EQ(selectors_.DevicePosition(), 2);
  EXPECT_EQ(rig.Recorder(1).OpenDevice(), "midi-monitor:input");
}

TEST_F(MidiGroupTest, APreferredNameThatMatchesNothingFallsBackToTheFirstAndSaysSo) {
  RecordingPort rig({{"Interner Synthesizer"}, {"A"}});
  // False reports that the preferred name was not found; a device is opened all the same.
  EXPECT_FALSE(MidiStartUp(rig.Port(), selectors_, "nowhere"));
  EXPECT_EQ(selectors_.DevicePosition(), 0);
  EXPECT_EQ(rig.Recorder(0).OpenDevice(), "Interner Synthesizer");
}

TEST_F(MidiGroupTest, TheEarlierChoiceWinsOverThePreferredName) {
  RecordingPort rig({{"Synth"}, {"A", "B"}});
  MidiStartUp(rig.Port(), selectors_, "A");
  selectors_.SetDevicePosition(2);
  SelectDevice(rig.Port(), selectors_);
  // "A" is listed at 1, yet "B" at 2 stays chosen. The result is true, because the preferred name
  // is not reported as missing here.
  EXPECT_TRUE(MidiStartUp(rig.Port(), selectors_, "A"));
  EXPECT_EQ(selectors_.DevicePosition(), 2);
}

// The device of an earlier run is found by its whole name, after the preferred name and only
// while it is listed.
TEST_F(MidiGroupTest, TheRememberedDeviceIsChosenByItsExactNameWhileItIsListed) {
  struct Case {
    const char* preferred;
    const char* remembered;
    int position;
  };
  // Only the exact spelling finds the remembered device: other case, a part of the name or a
  // device that is gone all give position 0. In the last row "playback" is contained in the entry
  // at 1 and beats the remembered entry at 2.
  for (const Case& c : {Case{"", "midi-monitor:input", 2}, Case{"", "MIDI-MONITOR:INPUT", 0},
                        Case{"", "midi-monitor", 0}, Case{"", "gone:input", 0},
                        Case{"playback", "midi-monitor:input", 1}}) {
    SCOPED_TRACE(std::string(c.preferred) + " / " + c.remembered);
    RecordingPort rig({{"Interner Synthesizer"},
                       {"system:midi_playback_1", "midi-monitor:input", "midi-monitor-2:input"}});
    // New selectors for each case, because a choice left from the case before would win over both
    // names.
    FakeSelectors selectors;
    // Stays true even when the remembered device is missing; unlike a preferred name, its absence
    // is not reported.
    EXPECT_TRUE(MidiStartUp(rig.Port(), selectors, c.preferred, c.remembered));
    EXPECT_EQ(selectors.DevicePosition(), c.position);
  }
}

// The sweep is the old device's reset: it is not reset a second time.
TEST_F(MidiGroupTest, ADeviceChangeSweepsAndClosesTheOldDeviceThenOpensTheNew) {
  // Both devices sit in one backend, so a single event list shows the order across the change.
  RecordingPort rig({{"A", "B"}});
  MidiStartUp(rig.Port(), selectors_);
  // Removes the opening done by start-up, so that index 0 is the first message of the sweep.
  rig.Recorder().ClearEvents();
  trace_.clear();
  selectors_.SetDevicePosition(1);
  SelectDevice(rig.Port(), selectors_);

  const auto& events = rig.Recorder().Events();
  // 30 sweep messages, one close and one open. Asserted, because the indexes below rely on it.
  ASSERT_EQ(events.size(), 32u);
  const std::vector<ShortMessage> sweep = SweepMessages();
  for (std::size_t i = 0; i < 30; ++i) {
    EXPECT_EQ(events[i].action, Action::Send);
    EXPECT_EQ(events[i].device, "A");
    EXPECT_EQ(events[i].bytes,
              (std::vector<uint8_t>{sweep[i].status, sweep[i].data1, sweep[i].data2}));
  }
  EXPECT_EQ(events[30].action, Action::Close);
  EXPECT_EQ(events[31].action, Action::Open);
  EXPECT_EQ(events[31].device, "B");
  EXPECT_EQ(trace_, (std::vector<std::string>{"out closed\n", "out open\n"}));
  // One pause for each message of the sweep.
  EXPECT_EQ(rig.Pauses().size(), 30u);
}

TEST_F(MidiGroupTest, ChoosingTheSameEntryAgainStillClosesAndReopens) {
  RecordingPort rig({{"A"}});
  MidiStartUp(rig.Port(), selectors_);
  const MidiHandle before = rig.Port().Handle();
  SelectDevice(rig.Port(), selectors_);
  EXPECT_TRUE(rig.Port().IsOpen());
  // A reopened device gets a new handle, which lets what still belongs to the earlier opening be
  // told apart.
  EXPECT_NE(rig.Port().Handle(), before);
  EXPECT_EQ(rig.Recorder().SentMessages(), SweepMessages());
}

TEST_F(MidiGroupTest, NoSelectionOpensTheDefaultOutput) {
  RecordingPort rig({{"Synth"}, {"A"}});
  MidiStartUp(rig.Port(), selectors_);
  // -1 is what the selector reports with nothing selected; here the default turns out to be the
  // first device.
  selectors_.SetDevicePosition(-1);
  SelectDevice(rig.Port(), selectors_);
  EXPECT_EQ(rig.Recorder(0).OpenDevice(), "Synth");
}

TEST_F(MidiGroupTest, ADeviceThatVanishedAfterTheListGivesItsCodeAndNoOtherDevice) {
  RecordingPort rig({{"Synth"}, {"A", "B"}});
  MidiStartUp(rig.Port(), selectors_);
  // The selector still lists "A" at 1, while the backend now has "B" as its first device. Going by
  // index alone would open "B", so the checks below make sure that nothing opens.
  rig.Recorder(1).RemoveDevice("A");
  selectors_.SetDevicePosition(1);
  SelectDevice(rig.Port(), selectors_);
  ASSERT_EQ(selectors_.Errors().size(), 1u);
  EXPECT_EQ(selectors_.Errors()[0].text, "midiOutOpen failed 1");
  EXPECT_FALSE(rig.Port().IsOpen());
  EXPECT_FALSE(rig.Recorder(1).IsOpen());
}

TEST_F(MidiGroupTest, AFailedChangeLeavesThePortClosedUntilALaterChangeSucceeds) {
  RecordingPort rig({{"A", "B"}});
  MidiStartUp(rig.Port(), selectors_);
  // Only "B" fails to open, so going back to "A" can succeed.
  rig.Recorder().FailOpen("B", MidiOpenDriverError);
  selectors_.SetDevicePosition(1);
  SelectDevice(rig.Port(), selectors_);
  EXPECT_FALSE(rig.Port().IsOpen());
  // The selector keeps showing the device that was asked for, although nothing is open.
  EXPECT_EQ(selectors_.DevicePosition(), 1);
  trace_.clear();
  selectors_.SetDevicePosition(0);
  SelectDevice(rig.Port(), selectors_);
  EXPECT_TRUE(rig.Port().IsOpen());
  EXPECT_EQ(trace_, (std::vector<std::string>{"out open\n"}));  // nothing was open to close
  // The one box comes from the failed change; the successful one adds none.
  EXPECT_EQ(selectors_.Errors().size(), 1u);
}

}  // namespace
}  // namespace kiravo
