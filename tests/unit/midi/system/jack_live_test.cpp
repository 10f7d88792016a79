// The live device list against a real JACK server: a monitor started while Kiravo runs appears and
// can be chosen, a killed one is marked and plays nothing, one of the same name started again is
// reopened, and the server itself stops and starts again under Kiravo. Runs under
// tests/support/with-jack-peer.sh, which gives the server's control script; the server restart
// comes last, as it ends the script's monitors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "midi/chord_player.h"
#include "midi/midi_device_watch.h"
#include "midi/midi_out_port.h"
#include "midi/system/midi_system.h"
#include "tests/support/jack_test_client.h"
#include "tests/unit/midi/fake_selectors.h"
#include "tests/unit/midi/system/jack_peer_support.h"

namespace kiravo {
namespace {

using namespace std::chrono_literals;
using test::AwaitDumped;
using test::DumpedMessages;
using test::OwnMonitor;
using test::PeerFile;
using Kind = DeviceChange::Kind;

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Kiravo's MIDI system, port, player, selectors and watch, refreshed as the program does: after
// every change the system reports.
class LiveList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("KIRAVO_JACK_PEER_DIR"), nullptr)
        << "run under tests/support/with-jack-peer.sh";
    test::JackTestClient look("kiravo-look");
    ASSERT_TRUE(test::AwaitNoKiravoClient(look));
    MidiSystemOptions options;
    options.builtInSynth = false;
    options.alsa = false;
    system_ = std::make_unique<MidiSystem>(options);
    ASSERT_TRUE(system_->HasJack());
    system_->SetChangeHandler([this] { changes_++; });
    port_ = std::make_unique<MidiOutPort>(system_->MakeOutputBackends());
    port_->SetPause([](std::chrono::milliseconds) {});
    player_ = std::make_unique<ChordPlayer>(*port_);
    watch_.StartUp(*port_, selectors_, "midi-monitor");
  }
  void TearDown() override {
    if (system_) system_->SetChangeHandler({});
  }

  // Waits up to two seconds for a change the system reports, then refreshes as the program does;
  // false when nothing was reported.
  bool RefreshAfterChange(DeviceChange& change) {
    const int before = changes_;
    for (int i = 0; i < 100 && changes_ == before; ++i) std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(100ms);  // the program gathers a burst, too
    system_->Poll();
    change = watch_.Refresh(*port_, selectors_);
    return changes_ != before;
  }
  // Refreshes until the condition holds, for up to two seconds.
  template <class Condition>
  DeviceChange RefreshUntil(Condition condition) {
    DeviceChange last;
    for (int i = 0; i < 20; ++i) {
      system_->Poll();
      const DeviceChange change = watch_.Refresh(*port_, selectors_);
      if (change.kind != Kind::None) last = change;
      if (condition()) break;
      std::this_thread::sleep_for(100ms);
    }
    return last;
  }
  void Choose(const std::string& name) {
    const auto position = test::PositionOf(selectors_.Devices(), name);
    ASSERT_TRUE(position) << name << " is not listed";
    selectors_.SetDevicePosition(*position);
    watch_.Choose(*port_, selectors_);
  }
  std::string Shown() const { return selectors_.DeviceText(selectors_.DevicePosition()); }
  void Press() {
    player_->PlayChord(port_->Handle(), 0, std::vector<int16_t>{60, 64, 67});
    player_->ReleaseAll();
  }
  bool Connected(const std::string& destination) {
    test::JackTestClient look("kiravo-look");
    return Contains(look.connections("Kiravo:out"), destination);
  }
  bool AwaitConnected(const std::string& destination) {
    for (int i = 0; i < 100; ++i) {
      if (Connected(destination)) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  std::atomic<int> changes_{0};
  std::unique_ptr<MidiSystem> system_;
  std::unique_ptr<MidiOutPort> port_;
  std::unique_ptr<ChordPlayer> player_;
  FakeSelectors selectors_;
  MidiDeviceWatch watch_;
};

const std::vector<ShortMessage> PressBytes = {{0x90, 60, 0x7F}, {0x90, 64, 0x7F}, {0x90, 67, 0x7F},
                                              {0x80, 60, 0x7F}, {0x80, 64, 0x7F}, {0x80, 67, 0x7F}};

TEST_F(LiveList, AMonitorStartedLaterAppearsWithinTwoSecondsAndCanBeChosen) {
  ASSERT_EQ(Shown(), "midi-monitor:input");
  const std::string name = "late-" + std::to_string(getpid());
  OwnMonitor late(name, PeerFile(name));
  ASSERT_TRUE(late.started());
  DeviceChange change;
  const auto start = std::chrono::steady_clock::now();
  bool listed = false;
  while (!listed && std::chrono::steady_clock::now() - start < 2s) {
    ASSERT_TRUE(RefreshAfterChange(change) || listed) << "no change reported";
    listed = Contains(selectors_.Devices(), name + ":input");
  }
  EXPECT_TRUE(listed) << name << ":input not listed within two seconds";
  EXPECT_EQ(Shown(), "midi-monitor:input") << "the chosen entry stays";
  EXPECT_EQ(change, DeviceChange{});

  Choose(name + ":input");
  ASSERT_TRUE(AwaitConnected(name + ":input"));
  Press();
  EXPECT_EQ(AwaitDumped(name, PressBytes.size()), PressBytes);
  EXPECT_TRUE(selectors_.Errors().empty());
}

TEST_F(LiveList, AKilledMonitorIsMarkedPlaysNothingAndOneOfTheSameNameIsReopened) {
  const std::string name = "fickle-" + std::to_string(getpid());
  auto monitor = std::make_unique<OwnMonitor>(name, PeerFile(name));
  RefreshUntil([&] { return Contains(selectors_.Devices(), name + ":input"); });
  Choose(name + ":input");
  ASSERT_TRUE(AwaitConnected(name + ":input"));
  player_->PlayChord(port_->Handle(), 0, std::vector<int16_t>{60, 64, 67});

  monitor.reset();  // killed while its chord sounds
  DeviceChange change = RefreshUntil([&] { return !port_->IsOpen(); });
  EXPECT_EQ(change, (DeviceChange{Kind::Lost, name + ":input"}));
  EXPECT_EQ(Shown(), name + ":input (getrennt)");
  EXPECT_EQ(selectors_.Devices().back(), name + ":input (getrennt)");
  player_->ReleaseAll();  // its notes are forgotten
  Press();
  EXPECT_TRUE(selectors_.Errors().empty());
  EXPECT_TRUE(player_->SoundingNotes().empty());

  OwnMonitor again(name, PeerFile(name));
  change = RefreshUntil([&] { return port_->IsOpen(); });
  EXPECT_EQ(change, (DeviceChange{Kind::Back, name + ":input"}));
  EXPECT_EQ(Shown(), name + ":input");
  ASSERT_TRUE(AwaitConnected(name + ":input"));
  Press();
  EXPECT_EQ(AwaitDumped(name, PressBytes.size()), PressBytes);
  EXPECT_TRUE(selectors_.Errors().empty());
}

TEST_F(LiveList, TheServerStopsAndStartsAgainUnderKiravo) {
  const char* control = std::getenv("KIRAVO_JACK_SERVER_CONTROL");
  ASSERT_NE(control, nullptr);
  Choose("Kiravo-Ausgang (JACK)");
  ASSERT_TRUE(port_->IsOpen());
  const std::string script = std::string("bash ") + control;

  const int before = changes_;
  ASSERT_EQ(std::system((script + " stop").c_str()), 0);
  for (int i = 0; i < 100 && changes_ == before; ++i) std::this_thread::sleep_for(20ms);
  EXPECT_NE(changes_, before) << "the shutdown was not reported";
  DeviceChange change = RefreshUntil([&] { return !port_->IsOpen(); });
  EXPECT_EQ(change, (DeviceChange{Kind::Lost, "Kiravo-Ausgang (JACK)"}));
  EXPECT_FALSE(system_->HasJack());
  EXPECT_FALSE(port_->IsOpen());
  EXPECT_EQ(Shown(), "Kiravo-Ausgang (JACK) (getrennt)");
  EXPECT_EQ(selectors_.Devices(), (std::vector<std::string>{"Kiravo-Ausgang (JACK) (getrennt)"}));
  Press();  // nothing to play on, nothing to crash
  EXPECT_TRUE(system_->ListInputSources().empty());

  ASSERT_EQ(std::system((script + " start").c_str()), 0);
  change = RefreshUntil([&] { return port_->IsOpen(); });
  EXPECT_TRUE(system_->HasJack());
  EXPECT_EQ(change, (DeviceChange{Kind::Back, "Kiravo-Ausgang (JACK)"}));
  EXPECT_EQ(Shown(), "Kiravo-Ausgang (JACK)");
  EXPECT_EQ(system_->JackClientName(), "Kiravo");

  // The new server's ports work: a patchbay connects a monitor to Kiravo's out.
  const std::string name = "after-" + std::to_string(getpid());
  OwnMonitor after(name, PeerFile(name));
  RefreshUntil([&] { return Contains(selectors_.Devices(), name + ":input"); });
  ASSERT_TRUE(Contains(selectors_.Devices(), name + ":input"));
  ASSERT_EQ(std::system(("jack_connect Kiravo:out " + name + ":input").c_str()), 0);
  ASSERT_TRUE(AwaitConnected(name + ":input"));
  Press();
  EXPECT_EQ(AwaitDumped(name, PressBytes.size()), PressBytes);
  EXPECT_TRUE(selectors_.Errors().empty());
}

}  // namespace
}  // namespace kiravo
