// The port over recording backends: device list, open and close, sends, handles and the sweep.
#include "midi/midi_out_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "tests/support/recording_backend.h"
#include "tests/unit/midi/recording_port.h"

namespace kiravo {
namespace {

using Action = RecordingBackend::Action;
using namespace std::chrono_literals;

std::vector<Action> Actions(const RecordingBackend& recorder) {
  std::vector<Action> actions;
  for (const auto& event : recorder.events()) actions.push_back(event.action);
  return actions;
}

TEST(MidiOutPort, ListsEveryBackendsDevicesInBackendOrder) {
  RecordingPort rig({{"Synth"}, {"A", "B"}, {}});
  EXPECT_EQ(rig.port().ListDevices(), (std::vector<std::string>{"Synth", "A", "B"}));
}

TEST(MidiOutPort, PositionsNameListedDevicesAcrossBackends) {
  RecordingPort rig({{"Synth"}, {"A", "B"}});
  rig.port().ListDevices();
  ASSERT_EQ(rig.port().Open(2), MidiOpenOk);
  EXPECT_EQ(rig.recorder(1).openDevice(), "B");
  EXPECT_FALSE(rig.recorder(0).isOpen());
}

TEST(MidiOutPort, DefaultOutputIsTheFirstListedDevice) {
  RecordingPort rig({{"Synth"}, {"A"}});
  rig.port().ListDevices();
  ASSERT_EQ(rig.port().Open(-1), MidiOpenOk);
  EXPECT_EQ(rig.recorder(0).openDevice(), "Synth");
}

TEST(MidiOutPort, DefaultOutputWithoutAnEarlierListStillFindsTheFirstDevice) {
  RecordingPort rig({{}, {"A", "B"}});
  ASSERT_EQ(rig.port().Open(-1), MidiOpenOk);
  EXPECT_EQ(rig.recorder(1).openDevice(), "A");
}

TEST(MidiOutPort, PositionsOutsideTheListFailAndLeaveThePortClosed) {
  for (int16_t position : {int16_t{-2}, int16_t{1}, int16_t{7}, int16_t{32767}}) {
    RecordingPort rig({{"Only"}});
    rig.port().ListDevices();
    EXPECT_EQ(rig.port().Open(position), MidiOpenNoSuchDevice) << position;
    EXPECT_FALSE(rig.port().isOpen());
    EXPECT_EQ(rig.port().handle(), NoMidiHandle);
  }
  RecordingPort empty({{}});
  EXPECT_EQ(empty.port().Open(-1), MidiOpenNoSuchDevice);
}

TEST(MidiOutPort, SendOnAClosedPortDoesNothing) {
  RecordingPort rig;
  rig.port().ListDevices();
  rig.port().Send(NoteOnMessage(0, 60));
  ASSERT_EQ(rig.port().Open(0), MidiOpenOk);
  rig.port().Close();
  rig.port().Send(NoteOnMessage(0, 60));
  EXPECT_TRUE(rig.recorder().sentMessages().empty());
}

TEST(MidiOutPort, SendsThePackedBytesToTheOpenDevice) {
  RecordingPort rig;
  ASSERT_EQ(rig.port().Open(0), MidiOpenOk);
  rig.port().Send(NoteOnMessage(2, 69));
  rig.port().Send(ShortMessage::fromPacked(0x00805555));
  ASSERT_EQ(rig.recorder().events().size(), 3u);
  EXPECT_EQ(rig.recorder().events()[1].bytes, (std::vector<uint8_t>{0x92, 69, 0x7F}));
  EXPECT_EQ(rig.recorder().events()[2].bytes, (std::vector<uint8_t>{0x55, 0x55, 0x80}));
}

TEST(MidiOutPort, CloseResetsThenClosesAndOnlyWhenOpen) {
  RecordingPort rig;
  rig.port().Close();
  EXPECT_TRUE(rig.recorder().events().empty());
  ASSERT_EQ(rig.port().Open(0), MidiOpenOk);
  rig.port().Close();
  rig.port().Close();
  EXPECT_EQ(Actions(rig.recorder()),
            (std::vector<Action>{Action::Open, Action::Reset, Action::Close}));
  EXPECT_FALSE(rig.port().isOpen());
}

TEST(MidiOutPort, OpeningWhileOpenClosesTheFirstDevice) {
  RecordingPort rig({{"A", "B"}});
  rig.port().ListDevices();
  ASSERT_EQ(rig.port().Open(0), MidiOpenOk);
  ASSERT_EQ(rig.port().Open(1), MidiOpenOk);
  EXPECT_EQ(Actions(rig.recorder()),
            (std::vector<Action>{Action::Open, Action::Reset, Action::Close, Action::Open}));
  EXPECT_EQ(rig.recorder().openDevice(), "B");
}

// Lends a recorder that outlives the port to it.
class LentBackend final : public MidiOutputBackend {
 public:
  explicit LentBackend(RecordingBackend& recorder) : recorder_(recorder) {}
  std::vector<std::string> listDevices() override { return recorder_.listDevices(); }
  int open(std::size_t index) override { return recorder_.open(index); }
  void send(std::span<const uint8_t> bytes) override { recorder_.send(bytes); }
  void reset() override { recorder_.reset(); }
  void close() override { recorder_.close(); }

 private:
  RecordingBackend& recorder_;
};

TEST(MidiOutPort, DestroyingAnOpenPortResetsAndClosesItsDevice) {
  RecordingBackend recorder;
  {
    std::vector<std::unique_ptr<MidiOutputBackend>> backends;
    backends.push_back(std::make_unique<LentBackend>(recorder));
    MidiOutPort port(std::move(backends));
    ASSERT_EQ(port.Open(0), MidiOpenOk);
    recorder.clearEvents();
  }
  EXPECT_EQ(Actions(recorder), (std::vector<Action>{Action::Reset, Action::Close}));
}

class MidiOutPortOpenFailure : public ::testing::TestWithParam<int> {};

TEST_P(MidiOutPortOpenFailure, GivesTheBackendsCodeAndStaysClosed) {
  RecordingPort rig;
  rig.port().ListDevices();
  rig.recorder().failOpens(GetParam());
  EXPECT_EQ(rig.port().Open(0), GetParam());
  EXPECT_FALSE(rig.port().isOpen());
  EXPECT_EQ(rig.port().handle(), NoMidiHandle);
  rig.port().Send(NoteOnMessage(0, 60));
  rig.port().AllOffSweep();
  EXPECT_TRUE(rig.recorder().sentMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(Codes, MidiOutPortOpenFailure,
                         ::testing::Values(MidiOpenNoSuchDevice, MidiOpenDriverError,
                                           MidiOpenNoSoundfont, MidiOpenNoAudioOutput,
                                           MidiOpenSynthError, 42));

TEST(MidiOutPort, AFailedOpenClosesTheDeviceThatWasOpen) {
  RecordingPort rig({{"A", "B"}});
  rig.port().ListDevices();
  ASSERT_EQ(rig.port().Open(0), MidiOpenOk);
  rig.recorder().failOpen("B", MidiOpenDriverError);
  EXPECT_EQ(rig.port().Open(1), MidiOpenDriverError);
  EXPECT_FALSE(rig.port().isOpen());
  EXPECT_FALSE(rig.recorder().isOpen());
}

TEST(MidiOutPort, AVanishedDeviceGivesNoSuchDevice) {
  RecordingPort rig({{"A", "B"}});
  rig.port().ListDevices();
  rig.recorder().removeDevice("B");
  EXPECT_EQ(rig.port().Open(1), MidiOpenNoSuchDevice);
  EXPECT_FALSE(rig.port().isOpen());
  // The position still names the listed device: "A" was not moved into its place.
  EXPECT_EQ(rig.port().Open(0), MidiOpenOk);
  EXPECT_EQ(rig.recorder().openDevice(), "A");
}

TEST(MidiOutPort, EveryOpeningGetsAHandleOfItsOwn) {
  RecordingPort rig;
  std::set<MidiHandle> handles;
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(rig.port().Open(0), MidiOpenOk);
    EXPECT_NE(rig.port().handle(), NoMidiHandle);
    handles.insert(rig.port().handle());
    rig.port().Close();
  }
  EXPECT_EQ(handles.size(), 5u);
}

TEST(MidiOutPort, SendToReachesOnlyTheCurrentOpening) {
  RecordingPort rig;
  ASSERT_EQ(rig.port().Open(0), MidiOpenOk);
  const MidiHandle first = rig.port().handle();
  rig.port().SendTo(first, NoteOnMessage(0, 60));
  rig.port().SendTo(NoMidiHandle, NoteOnMessage(0, 61));
  ASSERT_EQ(rig.port().Open(0), MidiOpenOk);
  rig.port().SendTo(first, NoteOffMessage(0, 60));
  rig.port().SendTo(rig.port().handle(), NoteOnMessage(0, 62));
  EXPECT_EQ(rig.recorder().sentMessages(),
            (std::vector<ShortMessage>{NoteOnMessage(0, 60), NoteOnMessage(0, 62)}));
}

TEST(AllOffSweep, ThirtyMessagesInOrderEachFollowedByTenMilliseconds) {
  RecordingPort rig;
  ASSERT_EQ(rig.port().Open(0), MidiOpenOk);
  rig.port().AllOffSweep();
  EXPECT_EQ(rig.recorder().sentMessages(), SweepMessages());
  ASSERT_EQ(rig.pauses().size(), 30u);
  for (std::size_t i = 0; i < rig.pauses().size(); ++i) {
    EXPECT_EQ(rig.pauses()[i].afterSends, i + 1) << i;
    EXPECT_EQ(rig.pauses()[i].duration, 10ms) << i;
  }
}

TEST(AllOffSweep, OnAClosedPortPausesAllTheSameAndSendsNothing) {
  RecordingPort rig;
  rig.port().AllOffSweep();
  EXPECT_TRUE(rig.recorder().sentMessages().empty());
  EXPECT_EQ(rig.pauses().size(), 30u);
}

TEST(AllOffSweep, TheRealPauseTakesThreeHundredMilliseconds) {
  RecordingPort rig;
  rig.port().setPause(nullptr);  // back to sleeping
  ASSERT_EQ(rig.port().Open(0), MidiOpenOk);
  const auto start = std::chrono::steady_clock::now();
  rig.port().AllOffSweep();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, 300ms);
  EXPECT_TRUE(rig.pauses().empty());
  EXPECT_EQ(rig.recorder().sentMessages().size(), 30u);
}

TEST(MidiTrace, LinesGoToTheSinkUnchanged) {
  std::vector<std::string> lines;
  SetMidiTraceSink([&lines](std::string_view line) { lines.emplace_back(line); });
  MidiTrace("out open\n");
  MidiTrace("out closed\n");
  SetMidiTraceSink(nullptr);
  MidiTrace("lost\n");
  EXPECT_EQ(lines, (std::vector<std::string>{"out open\n", "out closed\n"}));
}

TEST(DescribeMidiOpenError, EveryCodeHasItsOwnGermanCause) {
  std::set<std::string_view> texts;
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
  EXPECT_EQ(texts.count(DescribeMidiOpenError(999)), 0u);
}

}  // namespace
}  // namespace kiravo
