// Real peers on a JACK server of the test's own: jack_midi_dump monitors read back the bytes the
// RtMidi JACK backend sends, and the built-in synthesizer plays through FluidSynth's JACK driver.
// Runs under tests/support/with-jack-peer.sh with the monitors "midi-monitor" and "second".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "harmony/key_table.h"
#include "midi/built_in_synth_backend.h"
#include "midi/chord_player.h"
#include "midi/midi_group.h"
#include "midi/midi_out_port.h"
#include "midi/soundfont_search.h"
#include "midi/system_backends.h"
#include "tests/support/audio_measure.h"
#include "tests/support/jack_test_client.h"
#include "tests/support/play_chord.h"
#include "tests/unit/midi/fake_selectors.h"
#include "tests/unit/midi/recording_port.h"

// Sends chords over real JACK connections and checks what arrives at the far end. The fixture
// opens a port on a listed peer, waits until a watching client sees the connection, plays, and
// then polls the text file that peer's monitor prints to until the expected number of messages is
// there. Tests share the monitors' files, so a file can already hold what an earlier test sent.
// The synthesizer test does without the fixture: it captures audio through a JACK input of its own
// and judges level and pitch.
extern char** environ;

namespace kiravo {
namespace {

using namespace std::chrono_literals;

// Without the environment variable the path is empty, no file opens, and DumpedMessages returns an
// empty list.
std::string PeerFile(const std::string& monitor) {
  const char* dir = std::getenv("KIRAVO_JACK_PEER_DIR");
  return dir ? std::string(dir) + "/" + monitor + ".txt" : std::string();
}

// The three bytes of every line a monitor printed ("   0: 90 3c 7f note on  (channel  0): ...",
// the frame in its period first).
std::vector<ShortMessage> DumpedMessages(const std::string& monitor) {
  // Static, so the pattern is compiled once although AwaitDumped parses the whole file every 20
  // ms. A line must show three two-digit hex groups after the frame number; other lines, and one
  // still being written, are skipped.
  static const std::regex event(R"(^\s*\d+:\s+([0-9a-f]{2}) ([0-9a-f]{2}) ([0-9a-f]{2})\b)");
  std::vector<ShortMessage> messages;
  std::ifstream file(PeerFile(monitor));
  std::string line;
  while (std::getline(file, line)) {
    std::smatch match;
    if (!std::regex_search(line, match, event)) continue;
    unsigned bytes[3];
    // match[0] is the whole match, so the bytes are groups 1 to 3; "3c" read in base 16 gives 60.
    for (int i = 0; i < 3; ++i)
      bytes[i] = static_cast<unsigned>(std::stoul(match[i + 1], nullptr, 16));
    messages.push_back({static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                        static_cast<uint8_t>(bytes[2])});
  }
  return messages;
}

// Waits until the monitor printed at least `count` events, then a little longer for strays.
std::vector<ShortMessage> AwaitDumped(const std::string& monitor, std::size_t count) {
  // After the deadline the caller still gets whatever was printed, so its comparison fails and
  // shows the messages that did arrive.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (DumpedMessages(monitor).size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  std::this_thread::sleep_for(100ms);
  return DumpedMessages(monitor);
}

// The third byte is 0x7F for note-offs as well: Chord(0x80, {60}) stands for 80 3c 7f.
std::vector<ShortMessage> Chord(uint8_t status, std::vector<uint8_t> notes) {
  std::vector<ShortMessage> messages;
  for (uint8_t note : notes) messages.push_back({status, note, 0x7F});
  return messages;
}

std::vector<ShortMessage> Joined(std::initializer_list<std::vector<ShortMessage>> parts) {
  std::vector<ShortMessage> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Compares whole names and gives the index in the list, which is the position Open takes. A name
// that is not listed gives nullopt, kept apart from the valid position 0.
std::optional<int16_t> PositionOf(const std::vector<std::string>& names, const std::string& name) {
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return std::nullopt;
  return static_cast<int16_t>(found - names.begin());
}

// A jack_midi_dump of the test's own, ended by its pid.
class OwnMonitor {
 public:
  explicit OwnMonitor(const std::string& name) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's output is discarded so that it does not mix with the test's own.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // argv needs writable characters, so the strings are local copies that live until posix_spawnp
    // has returned.
    std::string program = "jack_midi_dump";
    std::string client = name;
    char* argv[] = {program.data(), client.data(), nullptr};
    // After a failed spawn the pid has no defined value; 0 makes started() false and End() do
    // nothing.
    if (posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  // Ends the child even when a failed ASSERT leaves the test early.
  ~OwnMonitor() { End(); }
  // A copy would hold the same pid and signal and reap the child a second time.
  OwnMonitor(const OwnMonitor&) = delete;
  OwnMonitor& operator=(const OwnMonitor&) = delete;

  bool started() const { return pid_ > 0; }
  // SIGINT lets jack_midi_dump close its client; one that does not end in time is killed.
  void End() {
    // Lets the destructor follow an explicit End(). It also keeps pid 0 away from kill(), which
    // would signal the test's whole process group.
    if (pid_ <= 0) return;
    kill(pid_, SIGINT);
    int status = 0;
    for (int tick = 0; tick < 100; ++tick) {
      // With WNOHANG, 0 means the child is still running. Anything else means it was reaped or
      // cannot be waited for, so the loop stops. The 100 ticks of 50 ms allow it about 5 seconds.
      if (waitpid(pid_, &status, WNOHANG) != 0) {
        pid_ = 0;
        return;
      }
      std::this_thread::sleep_for(50ms);
    }
    kill(pid_, SIGKILL);
    // SIGKILL cannot be ignored, so this blocking wait returns and leaves no zombie behind.
    waitpid(pid_, &status, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
};

class JackPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test meets the still empty
    // port_ and player_.
    ASSERT_NE(std::getenv("KIRAVO_JACK_PEER_DIR"), nullptr)
        << "run under tests/support/with-jack-peer.sh";
    ASSERT_TRUE(watcher_.ok());
    SystemBackendOptions options;
    // Leaves the built-in synthesizer out here; it has its own test at the end.
    options.builtInSynth = false;
    port_ = std::make_unique<MidiOutPort>(MakeSystemBackends(options));
    player_ = std::make_unique<ChordPlayer>(*port_);
  }

  // Until the graph connects Kiravo to the port, what is sent goes nowhere; under load that can
  // take longer than the first notes.
  bool AwaitConnected(const std::string& port) {
    // Gives up after 250 polls of 20 ms, about 5 seconds. The result has to be asserted by the
    // caller, because this function reports no failure itself.
    for (int i = 0; i < 250; ++i) {
      if (!watcher_.connections(port).empty()) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  // The monitor is expected to show this as notes 60, 64 and 67 on channel 0, first with status
  // 0x90, then with 0x80.
  void PlayAndReleaseCMajor() {
    PlayChordOn(*player_, 0, 0, *FindKeyByRoot('c'), port_->Handle(), 0, 5);
    player_->ReleaseAll();
  }

  test::JackTestClient watcher_{"kiravo-watcher"};
  std::unique_ptr<MidiOutPort> port_;
  // Declared after port_, so it is destroyed before the port it was built on.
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

  // AllOffSweep sends one sweep and Close another, so 3 + 3 + 30 + 30 = 66 messages are expected.
  // The whole file is compared, so midi-monitor must not have printed any message before this
  // test.
  const std::vector<ShortMessage> expected = Joined(
      {Chord(0x90, {60, 64, 67}), Chord(0x80, {60, 64, 67}), SweepMessages(), SweepMessages()});
  EXPECT_EQ(AwaitDumped("midi-monitor", expected.size()), expected);
}

TEST_F(JackPeer, ADeviceChangeSweepsTheOldPeerAndTheLateReleaseReachesNeither) {
  FakeSelectors selectors;
  ASSERT_TRUE(MidiStartUp(*port_, selectors, "second"));
  ASSERT_EQ(selectors.DeviceText(selectors.DevicePosition()), "second:input");
  ASSERT_TRUE(selectors.Errors().empty());
  ASSERT_TRUE(AwaitConnected("second:input"));
  // The chord is left sounding on purpose: the device change has to end it.
  PlayChordOn(*player_, 1, 0, *FindKeyByRoot('a'), port_->Handle(), 2, 5);

  // The position is looked up in the list the selector shows, because SelectDevice works from the
  // selector's position.
  const std::optional<int16_t> first = PositionOf(selectors.Devices(), "midi-monitor:input");
  ASSERT_TRUE(first);
  selectors.SetDevicePosition(*first);
  // Counted before the change, so that messages from earlier tests, such as the 66 of the test
  // above, can be cut off below.
  const std::size_t alreadyOnFirst = DumpedMessages("midi-monitor").size();
  SelectDevice(*port_, selectors);
  ASSERT_TRUE(port_->IsOpen());
  ASSERT_TRUE(AwaitConnected("midi-monitor:input"));
  // The chord was played with the handle of the earlier opening, so its note-offs must not turn up
  // at either monitor.
  player_->ReleaseAll();
  port_->Close();

  const std::vector<ShortMessage> onSecond =
      Joined({Chord(0x92, {69, 72, 76}), SweepMessages(), SweepMessages()});
  EXPECT_EQ(AwaitDumped("second", onSecond.size()), onSecond);
  // The new device got nothing of the chord, only the reset of its own closing.
  std::vector<ShortMessage> onFirst = AwaitDumped("midi-monitor", alreadyOnFirst + 30);
  onFirst.erase(onFirst.begin(), onFirst.begin() + static_cast<std::ptrdiff_t>(alreadyOnFirst));
  EXPECT_EQ(onFirst, SweepMessages());
}

TEST_F(JackPeer, APortThatVanishedGivesNoSuchDeviceAndLeavesThePortClosed) {
  // The pid makes the client name this run's own, so the search cannot pick up a port of another
  // run.
  const std::string client = "kiravo-vanishing-" + std::to_string(getpid());
  OwnMonitor vanishing(client);
  ASSERT_TRUE(vanishing.started());
  std::optional<int16_t> position;
  // Starting the monitor takes time, so the list is read again for up to 10 seconds. The test does
  // not list devices after this loop; the position therefore still means the port that is about to
  // go.
  for (int i = 0; i < 200 && !position; ++i) {
    position = PositionOf(port_->ListDevices(), client + ":input");
    if (!position) std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(position) << client << ":input never appeared";
  vanishing.End();

  // The process has ended, but the server may drop its ports a little later. Opening before that
  // could still find the port.
  for (int i = 0; i < 200 && !watcher_.ports(client).empty(); ++i) {
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(watcher_.ports(client).empty());

  EXPECT_EQ(port_->Open(*position), MidiOpenNoSuchDevice);
  EXPECT_FALSE(port_->IsOpen());
  // Nothing is checked afterwards; sending on the closed port just has to return.
  port_->Send(NoteOnMessage(0, 60));
}

TEST(JackPeerSynth, TheBuiltInSynthesizerPlaysThroughTheJackDriver) {
  const std::string soundfont = FindSoundfont({});
  // A missing soundfont skips the test on a developer's machine but fails it wherever CI is set,
  // whatever its value.
  if (soundfont.empty() && std::getenv("CI") == nullptr) GTEST_SKIP() << "no soundfont installed";
  ASSERT_FALSE(soundfont.empty());
  const std::vector<std::string> drivers = DesktopAudioDrivers();
  EXPECT_NE(std::find(drivers.begin(), drivers.end(), "jack"), drivers.end());

  test::JackTestClient listener("kiravo-listener");
  ASSERT_TRUE(listener.ok());
  ASSERT_TRUE(listener.addAudioInput("in"));
  ASSERT_TRUE(listener.activate());

  BuiltInSynthOptions options;
  options.soundfonts = {soundfont};
  // With JACK as the one driver offered, the engine cannot fall back to another.
  options.audioDrivers = {"jack"};
  auto backend = std::make_unique<BuiltInSynthBackend>(options);
  // The port takes ownership below; this pointer stays usable while the port lives.
  BuiltInSynthBackend* synth = backend.get();
  std::vector<std::unique_ptr<MidiOutputBackend>> backends;
  backends.push_back(std::move(backend));
  MidiOutPort port(std::move(backends));
  ChordPlayer player(port);
  port.ListDevices();
  ASSERT_EQ(port.Open(0), MidiOpenOk);
  ASSERT_NE(synth->Engine(), nullptr);
  EXPECT_EQ(synth->Engine()->AudioDriver(), "jack");

  const std::vector<std::string> left = listener.ports("^Kiravo.*:left$");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(listener.ports("^Kiravo.*:right$").size(), 1u);
  // The driver connects itself to the speakers; under load the graph may take a moment.
  const auto toSpeakers = [&] {
    const std::vector<std::string> wired = listener.connections(left[0]);
    return std::find(wired.begin(), wired.end(), "system:playback_1") != wired.end();
  };
  // Polls for about 2 seconds; the EXPECT below asks once more, so a late connection still counts.
  for (int i = 0; i < 100 && !toSpeakers(); ++i) std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(toSpeakers());
  ASSERT_TRUE(listener.connect(left[0], listener.fullName("in")));

  std::this_thread::sleep_for(100ms);
  // Throws away what was captured before the chord.
  listener.takeAudio();
  PlayChordOn(player, 0, 0, *FindKeyByRoot('c'), port.Handle(), 0, 5);
  std::this_thread::sleep_for(1200ms);
  const std::vector<float> heard = listener.takeAudio();
  // At 48000 Hz the 1200 ms give about 57600 samples. The bound also makes sure there are 4800
  // samples to skip below, 100 ms at that rate, which leaves out the attack.
  ASSERT_GT(heard.size(), 24000u);
  std::vector<float> settled(heard.begin() + 4800, heard.end());
  EXPECT_GT(test::LevelDb(settled), -40.0);
  // The range takes in the three fundamentals but not the octave of the lowest, at about 523 Hz.
  std::vector<test::Peak> peaks =
      test::StrongestPeaks(settled, listener.sampleRate(), 200.0, 450.0, 3);
  ASSERT_EQ(peaks.size(), 3u);
  // Sorted by pitch, because the loudest peak need not be the lowest note.
  std::sort(peaks.begin(), peaks.end(),
            [](const test::Peak& a, const test::Peak& b) { return a.frequency < b.frequency; });
  // The tolerance is about 1 percent, while a semitone is about 6, so a neighbouring note would
  // fail.
  EXPECT_NEAR(peaks[0].frequency, 261.6, 2.6);
  EXPECT_NEAR(peaks[1].frequency, 329.6, 3.3);
  EXPECT_NEAR(peaks[2].frequency, 392.0, 3.9);

  port.AllOffSweep();
  std::this_thread::sleep_for(200ms);
  // Drops the 200 ms in which the notes die away; the level is taken from the 200 ms after that.
  listener.takeAudio();
  std::this_thread::sleep_for(200ms);
  EXPECT_LT(test::LevelDb(listener.takeAudio()), test::LevelDb(settled) - 30.0);
  // Released only after the measurement, so the silence is the work of the sweep alone.
  player.ReleaseAll();
  port.Close();
}

}  // namespace
}  // namespace kiravo
