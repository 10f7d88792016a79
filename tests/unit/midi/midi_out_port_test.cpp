// The port over recording backends: device list, open and close, sends, handles and the sweep.
#include "midi/midi_out_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "midi/midi_trace.h"
#include "tests/support/recording_backend.h"
#include "tests/unit/midi/recording_port.h"

namespace kiravo {
namespace {

using Action = RecordingBackend::Action;
using namespace std::chrono_literals;

// Strips the recorder's log down to the kind of call, in recorded order, so a test can compare a
// whole open, reset and close sequence with one vector and leave the bytes aside.
std::vector<Action> Actions(const RecordingBackend& recorder) {
  std::vector<Action> actions;
  for (const auto& event : recorder.Events()) actions.push_back(event.action);
  return actions;
}

// The third backend has no devices, so it must add nothing to the list, not even an empty name.
TEST(MidiOutPort, ListsEveryBackendsDevicesInBackendOrder) {
  RecordingPort rig({{"Synth"}, {"A", "B"}, {}});
  EXPECT_EQ(rig.Port().ListDevices(), (std::vector<std::string>{"Synth", "A", "B"}));
}

TEST(MidiOutPort, PositionsNameListedDevicesAcrossBackends) {
  // Position 2 counts through both lists: "Synth" is 0, "A" is 1 and "B" is 2, so the port has to
  // turn it into index 1 of the second backend.
  RecordingPort rig({{"Synth"}, {"A", "B"}});
  rig.Port().ListDevices();
  ASSERT_EQ(rig.Port().Open(2), MidiOpenOk);
  EXPECT_EQ(rig.Recorder(1).OpenDevice(), "B");
  EXPECT_FALSE(rig.Recorder(0).IsOpen());
}

TEST(MidiOutPort, DefaultOutputIsTheFirstListedDevice) {
  RecordingPort rig({{"Synth"}, {"A"}});
  rig.Port().ListDevices();
  // Position -1 asks for the default output.
  ASSERT_EQ(rig.Port().Open(-1), MidiOpenOk);
  EXPECT_EQ(rig.Recorder(0).OpenDevice(), "Synth");
}

TEST(MidiOutPort, DefaultOutputWithoutAnEarlierListStillFindsTheFirstDevice) {
  // The first backend is empty and ListDevices is not called here, so Open has to find the devices
  // by itself and pass over a backend that has none.
  RecordingPort rig({{}, {"A", "B"}});
  ASSERT_EQ(rig.Port().Open(-1), MidiOpenOk);
  EXPECT_EQ(rig.Recorder(1).OpenDevice(), "A");
}

TEST(MidiOutPort, PositionsOutsideTheListFailAndLeaveThePortClosed) {
  // With one device listed, 0 and -1 are the valid positions. -2 lies just below them, 1 just
  // above, and 32767 is the largest int16_t. Each position gets a fresh rig, so no earlier attempt
  // can affect it.
  for (int16_t position : {int16_t{-2}, int16_t{1}, int16_t{7}, int16_t{32767}}) {
    RecordingPort rig({{"Only"}});
    rig.Port().ListDevices();
    EXPECT_EQ(rig.Port().Open(position), MidiOpenNoSuchDevice) << position;
    EXPECT_FALSE(rig.Port().IsOpen());
    EXPECT_EQ(rig.Port().Handle(), NoMidiHandle);
  }
  // Without a device even the default position has nothing to name, so it fails with the same
  // code.
  RecordingPort empty({{}});
  EXPECT_EQ(empty.Port().Open(-1), MidiOpenNoSuchDevice);
}

TEST(MidiOutPort, SendOnAClosedPortDoesNothing) {
  RecordingPort rig;
  rig.Port().ListDevices();
  // One send comes before the first opening and one after the close; neither may reach the backend
  // or be kept for a later opening.
  rig.Port().Send(NoteOnMessage(0, 60));
  ASSERT_EQ(rig.Port().Open(0), MidiOpenOk);
  rig.Port().Close();
  rig.Port().Send(NoteOnMessage(0, 60));
  EXPECT_TRUE(rig.Recorder().SentMessages().empty());
}

TEST(MidiOutPort, SendsThePackedBytesToTheOpenDevice) {
  RecordingPort rig;
  ASSERT_EQ(rig.Port().Open(0), MidiOpenOk);
  rig.Port().Send(NoteOnMessage(2, 69));
  // The packed value is read from its lowest byte up, giving 0x55, 0x55, 0x80. That is no valid
  // channel message, which shows that the port passes bytes on without judging them.
  rig.Port().Send(ShortMessage::FromPacked(0x00805555));
  // Event 0 is the opening, so the two sends are events 1 and 2. The assertion also guards the
  // indexing below.
  ASSERT_EQ(rig.Recorder().Events().size(), 3u);
  // 0x92 is note-on (0x90) on channel index 2, and 0x7F is the velocity NoteOnMessage gives when
  // none is named.
  EXPECT_EQ(rig.Recorder().Events()[1].bytes, (std::vector<uint8_t>{0x92, 69, 0x7F}));
  EXPECT_EQ(rig.Recorder().Events()[2].bytes, (std::vector<uint8_t>{0x55, 0x55, 0x80}));
}

TEST(MidiOutPort, CloseResetsThenClosesAndOnlyWhenOpen) {
  RecordingPort rig;
  rig.Port().Close();
  EXPECT_TRUE(rig.Recorder().Events().empty());
  ASSERT_EQ(rig.Port().Open(0), MidiOpenOk);
  rig.Port().Close();
  // The second close finds the port closed and must add nothing to the log.
  rig.Port().Close();
  EXPECT_EQ(Actions(rig.Recorder()),
            (std::vector<Action>{Action::Open, Action::Reset, Action::Close}));
  EXPECT_FALSE(rig.Port().IsOpen());
}

TEST(MidiOutPort, OpeningWhileOpenClosesTheFirstDevice) {
  RecordingPort rig({{"A", "B"}});
  rig.Port().ListDevices();
  ASSERT_EQ(rig.Port().Open(0), MidiOpenOk);
  // Both devices belong to one recorder, so a single log shows the order: "A" is reset and closed
  // before "B" is opened.
  ASSERT_EQ(rig.Port().Open(1), MidiOpenOk);
  EXPECT_EQ(Actions(rig.Recorder()),
            (std::vector<Action>{Action::Open, Action::Reset, Action::Close, Action::Open}));
  EXPECT_EQ(rig.Recorder().OpenDevice(), "B");
}

// Lends a recorder that outlives the port to it.
class LentBackend final : public MidiOutputBackend {
 public:
  // The port owns its backends and destroys them with itself, and a recorder handed over directly
  // would take its log along. This wrapper is what gets destroyed instead, while the recorder
  // stays readable.
  explicit LentBackend(RecordingBackend& recorder) : recorder_(recorder) {}
  std::vector<std::string> ListDevices() override { return recorder_.ListDevices(); }
  MidiOpenError Open(std::size_t index) override { return recorder_.Open(index); }
  void SendBytes(std::span<const uint8_t> bytes) override { recorder_.SendBytes(bytes); }
  void Reset() override { recorder_.Reset(); }
  void Close() override { recorder_.Close(); }

 private:
  // Not owned; the recorder has to be declared before the port and outlive it.
  RecordingBackend& recorder_;
};

TEST(MidiOutPort, DestroyingAnOpenPortResetsAndClosesItsDevice) {
  RecordingBackend recorder;
  {
    std::vector<std::unique_ptr<MidiOutputBackend>> backends;
    backends.push_back(std::make_unique<LentBackend>(recorder));
    MidiOutPort port(std::move(backends));
    ASSERT_EQ(port.Open(0), MidiOpenOk);
    // Drops the opening from the log, so what is left comes from the port's destructor at the end
    // of the block.
    recorder.ClearEvents();
  }
  EXPECT_EQ(Actions(recorder), (std::vector<Action>{Action::Reset, Action::Close}));
}

// The parameter is a plain int, so a code outside the named ones can be tested too.
class MidiOutPortOpenFailure : public ::testing::TestWithParam<int> {};

TEST_P(MidiOutPortOpenFailure, GivesTheBackendsCodeAndStaysClosed) {
  RecordingPort rig;
  rig.Port().ListDevices();
  rig.Recorder().FailOpens(GetParam());
  EXPECT_EQ(rig.Port().Open(0), GetParam());
  EXPECT_FALSE(rig.Port().IsOpen());
  EXPECT_EQ(rig.Port().Handle(), NoMidiHandle);
  // After a failed opening both ways of sending must be silent, the single message and the sweep.
  rig.Port().Send(NoteOnMessage(0, 60));
  rig.Port().AllOffSweep();
  EXPECT_TRUE(rig.Recorder().SentMessages().empty());
}

// 42 is none of the named codes; it stands for a backend's own value, which Open must return
// unchanged.
INSTANTIATE_TEST_SUITE_P(Codes, MidiOutPortOpenFailure,
                         ::testing::Values(MidiOpenNoSuchDevice, MidiOpenDriverError,
                                           MidiOpenNoSoundfont, MidiOpenNoAudioOutput,
                                           MidiOpenSynthError, 42));

TEST(MidiOutPort, AFailedOpenClosesTheDeviceThatWasOpen) {
  RecordingPort rig({{"A", "B"}});
  rig.Port().ListDevices();
  ASSERT_EQ(rig.Port().Open(0), MidiOpenOk);
  // Just "B" fails, so the opening of "A" before it stays valid. The port closes "A" before trying
  // "B" and does not go back to it.
  rig.Recorder().FailOpen("B", MidiOpenDriverError);
  EXPECT_EQ(rig.Port().Open(1), MidiOpenDriverError);
  EXPECT_FALSE(rig.Port().IsOpen());
  EXPECT_FALSE(rig.Recorder().IsOpen());
}

TEST(MidiOutPort, AVanishedDeviceGivesNoSuchDevice) {
  RecordingPort rig({{"A", "B"}});
  rig.Port().ListDevices();
  rig.Recorder().RemoveDevice("B");
  // "B" is gone from the backend but still has position 1 in the list read earlier, so the port
  // must report it missing.
  EXPECT_EQ(rig.Port().Open(1), MidiOpenNoSuchDevice);
  EXPECT_FALSE(rig.Port().IsOpen());
  // The position still names the listed device: "A" was not moved into its place.
  EXPECT_EQ(rig.Port().Open(0), MidiOpenOk);
  EXPECT_EQ(rig.Recorder().OpenDevice(), "A");
}

TEST(MidiOutPort, EveryOpeningGetsAHandleOfItsOwn) {
  RecordingPort rig;
  std::set<MidiHandle> handles;
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(rig.Port().Open(0), MidiOpenOk);
    EXPECT_NE(rig.Port().Handle(), NoMidiHandle);
    // The set drops duplicates, so five entries at the end prove five different handles, although
    // the same device was opened each time.
    handles.insert(rig.Port().Handle());
    rig.Port().Close();
  }
  EXPECT_EQ(handles.size(), 5u);
}

TEST(MidiOutPort, SendToReachesOnlyTheCurrentOpening) {
  RecordingPort rig;
  ASSERT_EQ(rig.Port().Open(0), MidiOpenOk);
  const MidiHandle first = rig.Port().Handle();
  rig.Port().SendTo(first, NoteOnMessage(0, 60));
  // The port is open here, yet NoMidiHandle must not count as its current handle.
  rig.Port().SendTo(NoMidiHandle, NoteOnMessage(0, 61));
  ASSERT_EQ(rig.Port().Open(0), MidiOpenOk);
  // The same device is open again, but under a new handle, so a late note-off from the first
  // opening is dropped.
  rig.Port().SendTo(first, NoteOffMessage(0, 60));
  rig.Port().SendTo(rig.Port().Handle(), NoteOnMessage(0, 62));
  EXPECT_EQ(rig.Recorder().SentMessages(),
            (std::vector<ShortMessage>{NoteOnMessage(0, 60), NoteOnMessage(0, 62)}));
}

TEST(AllOffSweep, ThirtyMessagesInOrderEachFollowedByTenMilliseconds) {
  RecordingPort rig;
  ASSERT_EQ(rig.Port().Open(0), MidiOpenOk);
  rig.Port().AllOffSweep();
  EXPECT_EQ(rig.Recorder().SentMessages(), SweepMessages());
  ASSERT_EQ(rig.Pauses().size(), 30u);
  for (std::size_t i = 0; i < rig.Pauses().size(); ++i) {
    // A pause notes how many sends came before it: 1 for the first pause, 30 for the last. This
    // proves that a pause follows its message, the last one included.
    EXPECT_EQ(rig.Pauses()[i].afterSends, i + 1) << i;
    EXPECT_EQ(rig.Pauses()[i].duration, 10ms) << i;
  }
}

TEST(AllOffSweep, OnAClosedPortNeitherSendsNorPauses) {
  RecordingPort rig;
  rig.Port().AllOffSweep();
  EXPECT_TRUE(rig.Recorder().SentMessages().empty());
  EXPECT_TRUE(rig.Pauses().empty());
  EXPECT_FALSE(rig.Port().Sweeping());
}

TEST(AllOffSweep, TheRealPauseTakesThreeHundredMilliseconds) {
  RecordingPort rig;
  rig.Port().SetPause(nullptr);  // back to sleeping
  ASSERT_EQ(rig.Port().Open(0), MidiOpenOk);
  const auto start = std::chrono::steady_clock::now();
  rig.Port().AllOffSweep();
  const auto took = std::chrono::steady_clock::now() - start;
  // Thirty pauses of 10 ms make 300 ms. There is no upper bound, because a sleep may last longer
  // than asked.
  EXPECT_GE(took, 300ms);
  EXPECT_TRUE(rig.Pauses().empty());
  EXPECT_EQ(rig.Recorder().SentMessages().size(), 30u);
}

TEST(MidiTrace, LinesGoToTheSinkUnchanged) {
  std::vector<std::string> lines;
  SetMidiTraceSink([&lines](std::string_view line) { lines.emplace_back(line); });
  MidiTrace("out open\n");
  MidiTrace("out closed\n");
  // The sink holds a reference to the local vector, so it must be removed before the test returns.
  SetMidiTraceSink(nullptr);
  MidiTrace("lost\n");
  EXPECT_EQ(lines, (std::vector<std::string>{"out open\n", "out closed\n"}));
}

TEST(DescribeMidiOpenError, EveryCodeHasItsOwnGermanCause) {
  std::set<std::string_view> texts;
  // The loop counts through the integer values from the first code to the last, so it relies on
  // the five codes being consecutive.
  for (int code = MidiOpenNoSuchDevice; code <= MidiOpenSynthError; ++code) {
    const std::string_view text = DescribeMidiOpenError(code);
    EXPECT_FALSE(text.empty()) << code;
    texts.insert(text);
  }
  EXPECT_EQ(texts.size(), 5u);
  EXPECT_NE(DescribeMidiOpenError(MidiOpenNoSoundfont).find("Soundfont"), std::string_view::npos);
  EXPECT_NE(DescribeMidiOpenError(MidiOpenNoAudioOutput).find("Audioausgabe"),
            std::string_view::npos);
  EXPECT_FALSE(DescribeMidiOpenError(999).empty());
  // An unknown code still gets a text, but not one that belongs to a known cause.
  EXPECT_EQ(texts.count(DescribeMidiOpenError(999)), 0u);
}

}  // namespace
}  // namespace kiravo
