// The live device list over recording devices: new devices listed with the choice kept, a vanished
// device marked and forgotten without an error box, and the device asked for reopened by itself.
#include "midi/midi_device_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/chord_player.h"
#include "tests/unit/midi/fake_selectors.h"
#include "tests/unit/midi/recording_port.h"

namespace kiravo {
using Names = std::vector<std::string>;
namespace {

using Kind = DeviceChange::Kind;

// Nothing here reports a change by itself: a test alters the recorded device list through ports()
// and then calls Refresh, which is where the watch notices it. StartUp comes first in each test,
// as it fills the list that ChooseEntry searches.
class MidiDeviceWatchTest : public ::testing::Test {
 protected:
  // The synthesizer and two system ports.
  RecordingPort rig_{Names{"Interner Synthesizer"}, Names{"monitor:input", "second:input"}};
  // Recorder indexes follow the order of the lists above: 0 is the synthesizer, 1 the system
  // ports.
  RecordingBackend& ports() { return rig_.Recorder(1); }
  MidiOutPort& port() { return rig_.Port(); }

  // Looks the entry up by its shown text, mark included, because positions shift: "second:input"
  // is at 2 at first and at 1 once "monitor:input" has vanished. A failed assertion leaves just
  // this helper; the calling test runs on.
  void ChooseEntry(const std::string& name) {
    const auto& devices = selectors_.Devices();
    const auto at = std::find(devices.begin(), devices.end(), name);
    ASSERT_NE(at, devices.end()) << name;
    selectors_.SetDevicePosition(static_cast<int>(at - devices.begin()));
    watch_.Choose(port(), selectors_);
  }
  std::string Shown() const { return selectors_.DeviceText(selectors_.DevicePosition()); }

  FakeSelectors selectors_;
  // Keeps the wish for an absent device between calls, so StartUp, Choose and Refresh of one test
  // must go to the same object.
  MidiDeviceWatch watch_;
};

TEST_F(MidiDeviceWatchTest, ANewDeviceIsListedAndTheChoiceStays) {
  watch_.StartUp(port(), selectors_);
  ChooseEntry("second:input");
  ports().AddDevice("late:input");
  // An empty change means neither lost nor back: a device nobody asked for alters the list alone.
  EXPECT_EQ(watch_.Refresh(port(), selectors_), DeviceChange{});
  EXPECT_EQ(selectors_.Devices(),
            (Names{"Interner Synthesizer", "monitor:input", "second:input", "late:input"}));
  EXPECT_EQ(Shown(), "second:input");
  // The shown text could stay right while the port moved, so the open device is checked too.
  EXPECT_EQ(ports().OpenDevice(), "second:input");
  ports().RemoveDevice("late:input");
  watch_.Refresh(port(), selectors_);
  EXPECT_EQ(selectors_.Devices(), (Names{"Interner Synthesizer", "monitor:input", "second:input"}));
  EXPECT_EQ(Shown(), "second:input");
}

TEST_F(MidiDeviceWatchTest, AVanishedDeviceIsMarkedForgottenAndReopenedWhenItReturns) {
  ChordPlayer player(port());
  watch_.StartUp(port(), selectors_);
  ChooseEntry("monitor:input");
  player.PlayChord(port().Handle(), 0, std::vector<int16_t>{60, 64, 67});
  ports().RemoveDevice("monitor:input");
  // Cleared before Refresh, so the chord's own note-ons don't count below but anything sent to the
  // vanished device would.
  ports().ClearEvents();

  EXPECT_EQ(watch_.Refresh(port(), selectors_), (DeviceChange{Kind::Lost, "monitor:input"}));
  EXPECT_FALSE(port().IsOpen());
  // The marked entry goes to the end, so the chosen position moves from 1 to 2.
  EXPECT_EQ(selectors_.Devices(),
            (Names{"Interner Synthesizer", "second:input", "monitor:input (getrennt)"}));
  EXPECT_EQ(Shown(), "monitor:input (getrennt)");
  EXPECT_TRUE(watch_.Waiting());
  // Presses and releases play nothing and ask nothing.
  player.ReleaseAll();
  player.PlayChord(port().Handle(), 0, std::vector<int16_t>{60});
  player.ReleaseAll();
  EXPECT_TRUE(ports().SentMessages().empty());
  EXPECT_TRUE(selectors_.Errors().empty());
  // Choosing the marked entry again opens nothing and asks nothing.
  ChooseEntry("monitor:input (getrennt)");
  EXPECT_TRUE(selectors_.Errors().empty());
  // The loss is reported once; choosing the marked entry keeps the wish, as the return below
  // shows.
  EXPECT_EQ(watch_.Refresh(port(), selectors_), DeviceChange{});

  ports().AddDevice("monitor:input");
  EXPECT_EQ(watch_.Refresh(port(), selectors_), (DeviceChange{Kind::Back, "monitor:input"}));
  EXPECT_EQ(ports().OpenDevice(), "monitor:input");
  EXPECT_EQ(selectors_.Devices(),
            (Names{"Interner Synthesizer", "second:input", "monitor:input"}));
  EXPECT_EQ(Shown(), "monitor:input");
  // Channel 2 gives status 0x92. This being the one message also shows that no release of the old
  // chord reaches the reopened device.
  player.PlayChord(port().Handle(), 2, std::vector<int16_t>{62});
  EXPECT_EQ(ports().SentMessagesTo("monitor:input"), (std::vector<ShortMessage>{{0x92, 62, 0x7F}}));
  EXPECT_FALSE(watch_.Waiting());
}

TEST_F(MidiDeviceWatchTest, AReopenThatFailsStaysMarkedWithoutABoxUntilALaterOneWorks) {
  watch_.StartUp(port(), selectors_);
  ChooseEntry("second:input");
  ports().RemoveDevice("second:input");
  watch_.Refresh(port(), selectors_);
  ports().AddDevice("second:input");
  // The device is listed again but refuses to open, so being listed is not enough to remove the
  // mark.
  ports().FailOpen("second:input", MidiOpenDriverError);
  EXPECT_EQ(watch_.Refresh(port(), selectors_), DeviceChange{});
  EXPECT_EQ(Shown(), "second:input (getrennt)");
  EXPECT_TRUE(selectors_.Errors().empty());
  // Zero lifts the failure. The list is the same as at the Refresh before, so the retry doesn't
  // depend on a new change.
  ports().FailOpen("second:input", 0);
  EXPECT_EQ(watch_.Refresh(port(), selectors_), (DeviceChange{Kind::Back, "second:input"}));
}

TEST_F(MidiDeviceWatchTest, AnotherChoiceWhileWaitingReplacesTheWish) {
  watch_.StartUp(port(), selectors_);
  ChooseEntry("monitor:input");
  ports().RemoveDevice("monitor:input");
  watch_.Refresh(port(), selectors_);
  // Choosing a present device drops the wish; otherwise the return of "monitor:input" would take
  // the port away from the synthesizer.
  ChooseEntry("Interner Synthesizer");
  EXPECT_FALSE(watch_.Waiting());
  ports().AddDevice("monitor:input");
  EXPECT_EQ(watch_.Refresh(port(), selectors_), DeviceChange{});
  EXPECT_EQ(rig_.Recorder(0).OpenDevice(), "Interner Synthesizer");
  EXPECT_EQ(Shown(), "Interner Synthesizer");
}

// --midi-out names a device that is not there yet: the fallback plays until it comes.
TEST_F(MidiDeviceWatchTest, APreferredDeviceThatAppearsLaterReplacesTheFallback) {
  // False tells that the preferred name matched nothing, although the fallback did open.
  EXPECT_FALSE(watch_.StartUp(port(), selectors_, "daw"));
  EXPECT_EQ(rig_.Recorder(0).OpenDevice(), "Interner Synthesizer");
  EXPECT_TRUE(watch_.Waiting());
  EXPECT_EQ(watch_.Refresh(port(), selectors_), DeviceChange{});
  // "daw" matches inside the name and regardless of case; the reported change carries the full
  // name.
  ports().AddDevice("Ardour DAW:midi_in");
  // Leaves just the handover to be recorded: one sweep, then the close.
  rig_.Recorder(0).ClearEvents();
  EXPECT_EQ(watch_.Refresh(port(), selectors_), (DeviceChange{Kind::Back, "Ardour DAW:midi_in"}));
  EXPECT_EQ(ports().OpenDevice(), "Ardour DAW:midi_in");
  EXPECT_FALSE(rig_.Recorder(0).IsOpen());
  EXPECT_EQ(rig_.Recorder(0).SentMessages(), SweepMessages()) << "the fallback was swept";
  EXPECT_EQ(rig_.Recorder(0).Events().back().action, RecordingBackend::Action::Close);
  EXPECT_EQ(Shown(), "Ardour DAW:midi_in");
}

// The device of the last run: chosen while it is listed, else asked for until it comes, by its
// whole name only.
TEST_F(MidiDeviceWatchTest, TheRememberedDeviceIsChosenOrWaitedFor) {
  EXPECT_TRUE(watch_.StartUp(port(), selectors_, {}, "second:input"));
  EXPECT_EQ(ports().OpenDevice(), "second:input");
  EXPECT_FALSE(watch_.Waiting());

  // A fresh watch has no earlier wish. It starts on the same port, which moves from "second:input"
  // to the synthesizer.
  MidiDeviceWatch later;
  FakeSelectors selectors;
  // Unlike a missing preferred name, a missing remembered device still gives true.
  EXPECT_TRUE(later.StartUp(port(), selectors, {}, "Keyboard:in"));
  EXPECT_EQ(rig_.Recorder(0).OpenDevice(), "Interner Synthesizer");
  EXPECT_TRUE(later.Waiting());
  // Begins with the remembered name, so a match on part of the name would wrongly open it.
  ports().AddDevice("Keyboard:in 2");
  EXPECT_EQ(later.Refresh(port(), selectors), DeviceChange{});
  ports().AddDevice("Keyboard:in");
  EXPECT_EQ(later.Refresh(port(), selectors), (DeviceChange{Kind::Back, "Keyboard:in"}));
  EXPECT_EQ(ports().OpenDevice(), "Keyboard:in");
}

// --midi-out asks for its device; the remembered one does not count then.
TEST_F(MidiDeviceWatchTest, APreferredNameWinsOverTheRememberedDevice) {
  // Both devices are listed, so the result depends on precedence alone.
  EXPECT_TRUE(watch_.StartUp(port(), selectors_, "monitor", "second:input"));
  EXPECT_EQ(ports().OpenDevice(), "monitor:input");
}

}  // namespace
}  // namespace kiravo
