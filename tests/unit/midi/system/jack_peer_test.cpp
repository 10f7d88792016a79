// Real peers on a JACK server of the test's own: jack_midi_dump monitors read back the bytes that
// Kiravo's JACK client sends, and the built-in synthesizer plays through FluidSynth's JACK driver.
// Runs under tests/support/with-jack-peer.sh with the monitors "midi-monitor", "second" and "patchbay".
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "harmony/key_table.h"
#include "midi/system/built_in_synth_backend.h"
#include "midi/chord_player.h"
#include "midi/midi_group.h"
#include "midi/midi_out_port.h"
#include "midi/system/midi_system.h"
#include "midi/system/soundfont_search.h"
#include "tests/support/audio_measure.h"
#include "tests/support/jack_test_client.h"
#include "tests/support/play_chord.h"
#include "tests/unit/midi/fake_selectors.h"
#include "tests/unit/midi/system/jack_peer_support.h"
#include "tests/unit/midi/recording_port.h"

namespace kiravo {
namespace {

using namespace std::chrono_literals;
using test::AwaitDumped;
using test::Chord;
using test::DumpedMessages;
using test::Joined;
using test::OwnMonitor;
using test::PositionOf;

class JackPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("KIRAVO_JACK_PEER_DIR"), nullptr)
        << "run under tests/support/with-jack-peer.sh";
    ASSERT_TRUE(watcher_.ok());
    MidiSystemOptions options;
    options.builtInSynth = false;
    system_ = std::make_unique<MidiSystem>(options);
    port_ = std::make_unique<MidiOutPort>(system_->MakeOutputBackends());
    player_ = std::make_unique<ChordPlayer>(*port_);
  }

  // Until the graph connects Kiravo to the port, what is sent goes nowhere; under load that can
  // take longer than the first notes.
  bool AwaitConnected(const std::string& port) {
    for (int i = 0; i < 250; ++i) {
      if (!watcher_.connections(port).empty()) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  void PlayAndReleaseCMajor() {
    PlayChordOn(*player_, 0, 0, *FindKeyByRoot('c'), port_->Handle(), 0, 5);
    player_->ReleaseAll();
  }

  test::JackTestClient watcher_{"kiravo-watcher"};
  std::unique_ptr<MidiSystem> system_;
  std::unique_ptr<MidiOutPort> port_;
  std::unique_ptr<ChordPlayer> player_;
};

TEST_F(JackPeer, TheMonitorPrintsTheChordTheSweepAndTheResetByteForByte) {
  const std::vector<std::string> devices = port_->ListDevices();
  const std::optional<int16_t> monitor = PositionOf(devices, "midi-monitor:input");
  ASSERT_TRUE(monitor) << "midi-monitor:input is not listed";
  ASSERT_EQ(port_->Open(*monitor), MidiOpenOk);
  ASSERT_TRUE(AwaitConnected("midi-monitor:input"));

  PlayAndReleaseCMajor();
  // Values without a status byte of their own do not go onto the wire.
  port_->Send(ShortMessage::FromPacked(0x00805555));
  port_->Send(ShortMessage::FromPacked(0x00801234));
  port_->AllOffSweep();
  port_->Close();

  const std::vector<ShortMessage> expected = Joined(
      {Chord(0x90, {60, 64, 67}), Chord(0x80, {60, 64, 67}), SweepMessages(), SweepMessages()});
  EXPECT_EQ(AwaitDumped("midi-monitor", expected.size()), expected);
}

// The old peer ends the held chord after the sweep, which was its only reset; the release
// afterwards has nothing left to end.
TEST_F(JackPeer, ADeviceChangeSweepsAndEndsTheOldPeersNotesAndTheLateReleaseReachesNeither) {
  FakeSelectors selectors;
  ASSERT_TRUE(MidiStartUp(*port_, selectors, "second"));
  ASSERT_EQ(selectors.DeviceText(selectors.DevicePosition()), "second:input");
  ASSERT_TRUE(selectors.Errors().empty());
  ASSERT_TRUE(AwaitConnected("second:input"));
  PlayChordOn(*player_, 1, 0, *FindKeyByRoot('a'), port_->Handle(), 2, 5);

  const std::optional<int16_t> first = PositionOf(selectors.Devices(), "midi-monitor:input");
  ASSERT_TRUE(first);
  selectors.SetDevicePosition(*first);
  const std::size_t alreadyOnFirst = DumpedMessages("midi-monitor").size();
  SelectDevice(*port_, selectors);
  ASSERT_TRUE(port_->IsOpen());
  ASSERT_TRUE(AwaitConnected("midi-monitor:input"));
  player_->ReleaseAll();
  port_->Close();

  const std::vector<ShortMessage> onSecond =
      Joined({Chord(0x92, {69, 72, 76}), SweepMessages(), Chord(0x82, {69, 72, 76})});
  EXPECT_EQ(AwaitDumped("second", onSecond.size()), onSecond);
  // The new device got nothing of the chord, only the reset of its own closing.
  std::vector<ShortMessage> onFirst = AwaitDumped("midi-monitor", alreadyOnFirst + 30);
  onFirst.erase(onFirst.begin(), onFirst.begin() + static_cast<std::ptrdiff_t>(alreadyOnFirst));
  EXPECT_EQ(onFirst, SweepMessages());
}

TEST_F(JackPeer, APortThatVanishedGivesNoSuchDeviceAndLeavesThePortClosed) {
  const std::string client = "kiravo-vanishing-" + std::to_string(getpid());
  OwnMonitor vanishing(client);
  ASSERT_TRUE(vanishing.started());
  std::optional<int16_t> position;
  for (int i = 0; i < 200 && !position; ++i) {
    position = PositionOf(port_->ListDevices(), client + ":input");
    if (!position) std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(position) << client << ":input never appeared";
  vanishing.End();

  for (int i = 0; i < 200 && !watcher_.ports(client).empty(); ++i) {
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(watcher_.ports(client).empty());

  EXPECT_EQ(port_->Open(*position), MidiOpenNoSuchDevice);
  EXPECT_FALSE(port_->IsOpen());
  port_->Send(NoteOnMessage(0, 60));
}

// The synthesizer renders in Kiravo's one JACK client: no client of FluidSynth's own.
// With the built-in synthesizer chosen, Kiravo's own "out" carries the same messages, so that a
// DAW connected to it records what is heard; a close sends it nothing more.
TEST(JackPeerSynth, OutCarriesWhatTheSynthesizerPlays) {
  const std::string soundfont = FindSoundfont({});
  if (soundfont.empty() && std::getenv("CI") == nullptr) GTEST_SKIP() << "no soundfont installed";
  ASSERT_FALSE(soundfont.empty());

  test::JackTestClient daw("kiravo-daw");
  ASSERT_TRUE(daw.ok() && daw.addMidiInput("in") && daw.activate());
  ASSERT_TRUE(test::AwaitNoKiravoClient(daw));
  MidiSystemOptions options;
  options.alsa = false;
  options.soundfont = soundfont;
  MidiSystem system(options);
  MidiOutPort port(system.MakeOutputBackends());
  ChordPlayer player(port);
  port.ListDevices();
  ASSERT_EQ(port.Open(0), MidiOpenOk);  // the built-in synthesizer
  const auto kiravoOut = [&] { return daw.ports("^Kiravo:out$"); };
  for (int i = 0; i < 100 && kiravoOut().empty(); ++i) std::this_thread::sleep_for(20ms);
  ASSERT_EQ(kiravoOut(), (std::vector<std::string>{"Kiravo:out"}));
  ASSERT_TRUE(daw.connect("Kiravo:out", daw.fullName("in")));
  std::this_thread::sleep_for(100ms);
  daw.takeMidi();

  PlayChordOn(player, 0, 0, *FindKeyByRoot('c'), port.Handle(), 2, 5);
  player.ReleaseAll();
  const std::vector<std::vector<uint8_t>> wanted = {
      {0x92, 60, 127}, {0x92, 64, 127}, {0x92, 67, 127},
      {0x82, 60, 127}, {0x82, 64, 127}, {0x82, 67, 127}};
  std::vector<std::vector<uint8_t>> heard;
  for (int i = 0; i < 100 && heard.size() < wanted.size(); ++i) {
    std::this_thread::sleep_for(20ms);
    for (const auto& arrival : daw.takeMidi()) heard.push_back(arrival.bytes);
  }
  EXPECT_EQ(heard, wanted);
  port.Close();
}

TEST(JackPeerSynth, TheBuiltInSynthesizerPlaysThroughKiravosOwnClient) {
  const std::string soundfont = FindSoundfont({});
  if (soundfont.empty() && std::getenv("CI") == nullptr) GTEST_SKIP() << "no soundfont installed";
  ASSERT_FALSE(soundfont.empty());

  test::JackTestClient listener("kiravo-listener");
  ASSERT_TRUE(listener.ok());
  ASSERT_TRUE(listener.addAudioInput("in"));
  ASSERT_TRUE(listener.activate());
  ASSERT_TRUE(test::AwaitNoKiravoClient(listener));

  MidiSystemOptions options;
  options.alsa = false;
  options.soundfont = soundfont;
  MidiSystem system(options);
  std::vector<std::unique_ptr<MidiOutputBackend>> backends = system.MakeOutputBackends();
  auto* synth = dynamic_cast<BuiltInSynthBackend*>(backends.front().get());
  ASSERT_NE(synth, nullptr);
  MidiOutPort port(std::move(backends));
  ChordPlayer player(port);
  port.ListDevices();
  ASSERT_EQ(port.Open(0), MidiOpenOk);
  ASSERT_TRUE(synth->WaitUntilReady());
  EXPECT_EQ(synth->Soundfont(), soundfont);
  EXPECT_TRUE(synth->Engine()->AudioDriver().empty()) << "no FluidSynth driver runs";

  const std::vector<std::string> left = listener.ports("^Kiravo.*:left$");
  ASSERT_EQ(left, (std::vector<std::string>{"Kiravo:left"}));
  EXPECT_EQ(listener.ports("^Kiravo.*:right$"), (std::vector<std::string>{"Kiravo:right"}));
  // Kiravo's client connects its audio to the speakers; under load the graph may take a moment.
  const auto toSpeakers = [&] {
    const std::vector<std::string> wired = listener.connections(left[0]);
    return std::find(wired.begin(), wired.end(), "system:playback_1") != wired.end();
  };
  for (int i = 0; i < 100 && !toSpeakers(); ++i) std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(toSpeakers());
  ASSERT_TRUE(listener.connect(left[0], listener.fullName("in")));

  std::this_thread::sleep_for(100ms);
  listener.takeAudio();
  PlayChordOn(player, 0, 0, *FindKeyByRoot('c'), port.Handle(), 0, 5);
  std::this_thread::sleep_for(1200ms);
  const std::vector<float> heard = listener.takeAudio();
  ASSERT_GT(heard.size(), 24000u);
  std::vector<float> settled(heard.begin() + 4800, heard.end());
  EXPECT_GT(test::LevelDb(settled), -40.0);
  std::vector<test::Peak> peaks =
      test::StrongestPeaks(settled, listener.sampleRate(), 200.0, 450.0, 3);
  ASSERT_EQ(peaks.size(), 3u);
  std::sort(peaks.begin(), peaks.end(),
            [](const test::Peak& a, const test::Peak& b) { return a.frequency < b.frequency; });
  EXPECT_NEAR(peaks[0].frequency, 261.6, 2.6);
  EXPECT_NEAR(peaks[1].frequency, 329.6, 3.3);
  EXPECT_NEAR(peaks[2].frequency, 392.0, 3.9);

  port.AllOffSweep();
  std::this_thread::sleep_for(200ms);
  listener.takeAudio();
  std::this_thread::sleep_for(200ms);
  EXPECT_LT(test::LevelDb(listener.takeAudio()), test::LevelDb(settled) - 30.0);
  player.ReleaseAll();

  // After a few silent seconds the synthesizer stops rendering; the next chord wakes it at once.
  std::this_thread::sleep_for(2500ms);
  EXPECT_LT(test::LevelDb(listener.takeAudio()), -90.0);
  PlayChordOn(player, 0, 0, *FindKeyByRoot('c'), port.Handle(), 0, 5);
  std::this_thread::sleep_for(300ms);
  const std::vector<float> woken = listener.takeAudio();
  EXPECT_GT(test::LevelDb(woken), -40.0);
  player.ReleaseAll();
  port.Close();
}

}  // namespace
}  // namespace kiravo
