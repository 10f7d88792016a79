// Kiravo's own JACK client on a server of the test's own: its ports from start-up on, "out" as a
// device a patchbay connects, the input bytes handed to one handler off the caller's thread, the
// sources that can be connected, a burst larger than one period's buffer, and a full queue that
// still takes every ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "harmony/key_table.h"
#include "midi/chord_player.h"
#include "midi/system/jack_client.h"
#include "midi/system/jack_connection.h"
#include "midi/midi_group.h"
#include "midi/midi_out_port.h"
#include "midi/midi_input_queue.h"
#include "midi/system/midi_system.h"
#include "tests/support/jack_test_client.h"
#include "tests/support/play_chord.h"
#include "tests/unit/midi/fake_selectors.h"
#include "tests/unit/midi/system/jack_peer_support.h"

namespace kiravo {
namespace {

using namespace std::chrono_literals;
using test::AwaitDumped;
using test::Chord;
using test::DumpedMessages;
using test::Joined;

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Polls for up to five seconds.
template <class Condition>
bool Eventually(Condition condition) {
  for (int i = 0; i < 250; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return condition();
}

MidiSystemOptions JackOnly(std::string clientName = "Kiravo") {
  MidiSystemOptions options;
  options.clientName = std::move(clientName);
  options.builtInSynth = false;
  options.alsa = false;
  return options;
}

// What arrived at Kiravo's input, and the threads that woke its reader.
class InputLog {
 public:
  explicit InputLog(MidiInputQueue& queue) : queue_(queue) {
    queue_.SetWake([this] {
      std::lock_guard lock(mutex_);
      threads_.push_back(std::this_thread::get_id());
    });
  }
  ~InputLog() { queue_.SetWake({}); }
  std::vector<ShortMessage> Messages() {
    std::vector<ShortMessage> taken;
    queue_.Take(taken);
    std::lock_guard lock(mutex_);
    messages_.insert(messages_.end(), taken.begin(), taken.end());
    return messages_;
  }
  std::vector<std::thread::id> Threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  MidiInputQueue& queue_;
  mutable std::mutex mutex_;
  std::vector<ShortMessage> messages_;
  std::vector<std::thread::id> threads_;
};

class JackClientPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("KIRAVO_JACK_PEER_DIR"), nullptr)
        << "run under tests/support/with-jack-peer.sh";
    ASSERT_TRUE(watcher_.ok());
    ASSERT_TRUE(test::AwaitNoKiravoClient(watcher_));
  }

  test::JackTestClient watcher_{"kiravo-watcher"};
};

TEST_F(JackClientPeer, KiravosPortsExistFromStartUpAndItsOwnOutputIsListedSecond) {
  MidiSystemOptions options = JackOnly();
  options.builtInSynth = true;
  MidiSystem system(options);
  ASSERT_TRUE(system.HasJack());
  EXPECT_EQ(system.JackClientName(), "Kiravo");
  const std::vector<std::string> ports = watcher_.ports("^Kiravo:");
  for (const char* port : {"Kiravo:in", "Kiravo:out", "Kiravo:left", "Kiravo:right"}) {
    EXPECT_TRUE(Contains(ports, port)) << port;
  }
  EXPECT_EQ(ports.size(), 4u);

  MidiOutPort port(system.MakeOutputBackends());
  const std::vector<std::string> devices = port.ListDevices();
  ASSERT_GE(devices.size(), 4u);
  EXPECT_EQ(devices[0], "Interner Synthesizer");
  EXPECT_EQ(devices[1], "Kiravo-Ausgang (JACK)");
  EXPECT_TRUE(Contains(devices, "patchbay:input"));
  EXPECT_TRUE(Contains(devices, "second:input"));
  EXPECT_FALSE(Contains(devices, "Kiravo:in")) << "Kiravo's own input is no output device";
  EXPECT_FALSE(Contains(devices, "kiravo-watcher:in"));
}

TEST_F(JackClientPeer, APatchbayConnectionToOutGetsThePressAndSurvivesADeviceChange) {
  MidiSystem system(JackOnly());
  MidiOutPort port(system.MakeOutputBackends());
  ChordPlayer player(port);
  FakeSelectors selectors;
  ASSERT_TRUE(MidiStartUp(port, selectors, "Kiravo-Ausgang (JACK)"));
  ASSERT_EQ(selectors.DeviceText(selectors.DevicePosition()), "Kiravo-Ausgang (JACK)");
  ASSERT_TRUE(watcher_.connections("Kiravo:out").empty()) << "Kiravo connects nothing itself";

  // The patchbay's part, with JACK's own tool.
  ASSERT_EQ(std::system("jack_connect Kiravo:out patchbay:input"), 0);
  ASSERT_TRUE(Eventually([&] { return Contains(watcher_.connections("Kiravo:out"),
                                               "patchbay:input"); }));
  const std::size_t before = DumpedMessages("patchbay").size();
  PlayChordOn(player, 0, 0, *FindKeyByRoot('c'), port.Handle(), 0, 5);
  player.ReleaseAll();
  std::vector<ShortMessage> got = AwaitDumped("patchbay", before + 6);
  got.erase(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(before));
  EXPECT_EQ(got, Joined({Chord(0x90, {60, 64, 67}), Chord(0x80, {60, 64, 67})}));

  // Choosing a system port connects "out" to it as well; the patchbay's connection stays.
  test::JackTestClient other("kiravo-other");
  ASSERT_TRUE(other.ok() && other.addMidiInput("in") && other.activate());
  MidiStartUp(port, selectors);  // lists the new port, keeps the chosen device
  const auto second = test::PositionOf(selectors.Devices(), other.fullName("in"));
  ASSERT_TRUE(second);
  selectors.SetDevicePosition(*second);
  SelectDevice(port, selectors);
  ASSERT_TRUE(port.IsOpen());
  const auto wired = [&](const std::string& to) {
    return Contains(watcher_.connections("Kiravo:out"), to);
  };
  EXPECT_TRUE(Eventually([&] { return wired(other.fullName("in")); }));
  EXPECT_TRUE(wired("patchbay:input"));
  port.Close();
  EXPECT_TRUE(Eventually([&] { return !wired(other.fullName("in")); }));
  EXPECT_TRUE(Contains(watcher_.connections("Kiravo:out"), "patchbay:input"));
}

TEST_F(JackClientPeer, BytesAtInReachTheHandlerOffTheCallersThreadAndASourceCanBeConnected) {
  MidiSystem kiravo(JackOnly());
  InputLog log(kiravo.InputQueue());

  // A second system of another name plays into Kiravo: first by choosing "Kiravo:in" as its
  // device, then through its own "out", which Kiravo connects as its chosen source.
  MidiSystem sender(JackOnly("kiravo-sender"));
  ASSERT_TRUE(sender.HasJack());
  MidiOutPort senderPort(sender.MakeOutputBackends());
  // Kiravo's client opens on a thread of its own: its input is listed once it is there.
  std::optional<int16_t> in;
  ASSERT_TRUE(Eventually([&] {
    in = test::PositionOf(senderPort.ListDevices(), "Kiravo:in");
    return in.has_value();
  })) << "Kiravo:in is not a device of the sender";
  ASSERT_EQ(senderPort.Open(*in), MidiOpenOk);
  ASSERT_TRUE(Eventually([&] { return !watcher_.connections("Kiravo:in").empty(); }));

  const std::vector<ShortMessage> played = {NoteOnMessage(0, 36, 90), ControlChangeMessage(3, 64, 127),
                                            {0xE1, 0x00, 0x40}, NoteOffMessage(0, 36, 0)};
  for (const ShortMessage& message : played) senderPort.Send(message);
  ASSERT_TRUE(Eventually([&] { return log.Messages().size() >= played.size(); }));
  EXPECT_EQ(log.Messages(), played);
  EXPECT_FALSE(log.Threads().empty());
  for (std::thread::id thread : log.Threads()) EXPECT_NE(thread, std::this_thread::get_id());
  senderPort.Close();

  const std::vector<std::string> sources = kiravo.ListInputSources();
  EXPECT_TRUE(Contains(sources, "kiravo-sender:out"));
  EXPECT_FALSE(Contains(sources, "Kiravo:out")) << "Kiravo's own output is no source";
  EXPECT_FALSE(kiravo.ConnectInputSource("nobody:out"));
  ASSERT_TRUE(kiravo.ConnectInputSource("kiravo-sender:out"));
  EXPECT_TRUE(Eventually([&] { return Contains(watcher_.connections("Kiravo:in"),
                                               "kiravo-sender:out"); }));
  const std::size_t before = log.Messages().size();
  const auto own = test::PositionOf(senderPort.ListDevices(), "Kiravo-Ausgang (JACK)");
  ASSERT_TRUE(own);
  ASSERT_EQ(senderPort.Open(*own), MidiOpenOk);
  senderPort.Send(NoteOnMessage(5, 40, 64));
  ASSERT_TRUE(Eventually([&] { return log.Messages().size() > before; }));
  EXPECT_EQ(log.Messages()[before], NoteOnMessage(5, 40, 64));
}

// Opens the port on the listener's input and waits until the graph joins them.
void OpenOnListener(MidiOutPort& port, test::JackTestClient& listener) {
  const auto position = test::PositionOf(port.ListDevices(), listener.fullName("in"));
  ASSERT_TRUE(position);
  ASSERT_EQ(port.Open(*position), MidiOpenOk);
  ASSERT_TRUE(Eventually([&] { return !listener.connections(listener.fullName("in")).empty(); }));
  listener.takeMidi();
}

TEST_F(JackClientPeer, ABurstLargerThanAPeriodArrivesWholeAndInOrderOverLaterPeriods) {
  test::JackTestClient listener("kiravo-burst");
  ASSERT_TRUE(listener.ok() && listener.addMidiInput("in") && listener.activate());
  MidiSystem system(JackOnly());
  MidiOutPort port(system.MakeOutputBackends());
  OpenOnListener(port, listener);
  if (::testing::Test::HasFatalFailure()) return;

  // One period's buffer holds about ninety events; what does not fit waits for the next period.
  constexpr int Count = 3000;
  for (int i = 0; i < Count; ++i) port.Send(NoteOnMessage(0, static_cast<int16_t>(i % 128), 1));
  JackClient& client = *system.Jack()->Client();
  client.Flush();
  std::vector<test::JackTestClient::MidiArrival> arrived;
  ASSERT_TRUE(Eventually([&] {
    for (auto& event : listener.takeMidi()) arrived.push_back(std::move(event));
    return arrived.size() >= Count;
  }));
  ASSERT_EQ(arrived.size(), std::size_t{Count});
  for (int i = 0; i < Count; ++i) {
    ASSERT_EQ(arrived[static_cast<std::size_t>(i)].bytes,
              (std::vector<uint8_t>{0x90, static_cast<uint8_t>(i % 128), 1}))
        << "message " << i;
  }
  EXPECT_EQ(client.DroppedMessages(), 0u);
}

// While nobody reads Kiravo's input, a flood of note-ons fills the ring between the process
// callback and the input thread, and the queue after it; the note-offs of every note, the pedal up
// and All Notes Off that follow all arrive, after the note-ons that found room, and every note-on
// is either played or counted as dropped.
TEST_F(JackClientPeer, AFloodAtInKeepsEveryEndingAndCountsWhatIsDropped) {
  // The wake runs on the input thread with the queue held: the input thread waits here until the
  // gate opens, at the latest before Kiravo's system goes.
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    void Wait() {
      std::unique_lock lock(mutex);
      opened.wait(lock, [this] { return open; });
    }
    void Open() {
      {
        std::lock_guard lock(mutex);
        open = true;
      }
      opened.notify_all();
    }
  } gate;
  MidiSystem kiravo(JackOnly());
  struct Opener {
    Gate& gate;
    ~Opener() { gate.Open(); }
  } opener{gate};
  MidiInputQueue& queue = kiravo.InputQueue();
  queue.SetWake([&gate] { gate.Wait(); });

  MidiSystem sender(JackOnly("kiravo-sender"));
  ASSERT_TRUE(sender.HasJack());
  MidiOutPort senderPort(sender.MakeOutputBackends());
  // Kiravo's client opens on a thread of its own: its input is listed once it is there.
  std::optional<int16_t> in;
  ASSERT_TRUE(Eventually([&] {
    in = test::PositionOf(senderPort.ListDevices(), "Kiravo:in");
    return in.has_value();
  }));
  ASSERT_EQ(senderPort.Open(*in), MidiOpenOk);
  ASSERT_TRUE(Eventually([&] { return !watcher_.connections("Kiravo:in").empty(); }));
  JackClient& client = *sender.Jack()->Client();

  constexpr int NoteOns = 20000;  // more than the ring and the queue hold together
  for (int i = 0; i < NoteOns; ++i) {
    senderPort.Send(NoteOnMessage(1, static_cast<int16_t>(i % 128), 100));
    if (i % 2000 == 1999) client.Flush();
  }
  std::vector<ShortMessage> endings;
  for (int16_t note = 0; note < 128; ++note) endings.push_back(NoteOffMessage(0, note, 0));
  endings.push_back(ControlChangeMessage(2, SustainController, 0));
  endings.push_back(AllNotesOffMessage(3));
  for (const ShortMessage& ending : endings) senderPort.Send(ending);
  client.Flush();
  ASSERT_EQ(client.DroppedMessages(), 0u) << "the sender lost messages of its own";
  gate.Open();

  std::vector<ShortMessage> arrived;
  const auto allEnded = [&] {
    std::vector<ShortMessage> taken;
    queue.Take(taken);
    arrived.insert(arrived.end(), taken.begin(), taken.end());
    return std::count_if(arrived.begin(), arrived.end(), IsEnding) ==
           static_cast<std::ptrdiff_t>(endings.size());
  };
  ASSERT_TRUE(Eventually(allEnded));
  const auto firstEnding = std::find_if(arrived.begin(), arrived.end(), IsEnding);
  const auto played = static_cast<uint64_t>(firstEnding - arrived.begin());
  EXPECT_TRUE(std::all_of(arrived.begin(), firstEnding, [](ShortMessage m) {
    return KindOf(m) == MessageKind::NoteOn;
  }));
  std::vector<ShortMessage> ended(firstEnding, arrived.end());
  std::sort(ended.begin(), ended.end(), [](ShortMessage a, ShortMessage b) {
    return a.Bytes() < b.Bytes();
  });
  EXPECT_EQ(ended, endings);
  EXPECT_GT(queue.Dropped(), 0u);
  EXPECT_EQ(played + queue.Dropped(), static_cast<uint64_t>(NoteOns));
  senderPort.Close();
}

// A flood of note-ons fills the queue to the process callback and some are dropped; the endings
// that follow, more than the room kept for them, all leave, in order.
TEST_F(JackClientPeer, AFullQueueDropsNoEnding) {
  test::JackTestClient listener("kiravo-full");
  ASSERT_TRUE(listener.ok() && listener.addMidiInput("in") && listener.activate());
  MidiSystem system(JackOnly());
  MidiOutPort port(system.MakeOutputBackends());
  OpenOnListener(port, listener);
  if (::testing::Test::HasFatalFailure()) return;
  JackClient& client = *system.Jack()->Client();

  for (int i = 0; i < 40000; ++i) {
    port.Send(NoteOnMessage(static_cast<int16_t>(i % 16), static_cast<int16_t>(i % 128), 1));
  }
  const uint64_t dropped = client.DroppedMessages();
  ASSERT_GT(dropped, 0u) << "the queue never filled";

  std::vector<ShortMessage> endings;
  for (int round = 0; round < 3; ++round) {
    for (int16_t channel = 0; channel < 16; ++channel) {
      for (int16_t note = 0; note < 128; ++note) {
        endings.push_back(round == 1 ? ShortMessage{static_cast<uint8_t>(0x90 | channel),
                                                    static_cast<uint8_t>(note), 0}
                                     : NoteOffMessage(channel, note));
      }
    }
  }
  for (int16_t channel = 0; channel < 16; ++channel) {
    endings.push_back(ControlChangeMessage(channel, 64, 0));
    endings.push_back(ControlChangeMessage(channel, 120, 0));
    endings.push_back(ControlChangeMessage(channel, 123, 0));
  }
  for (const ShortMessage& ending : endings) port.Send(ending);
  EXPECT_EQ(client.DroppedMessages(), dropped) << "an ending was dropped";

  std::vector<ShortMessage> arrived;
  ASSERT_TRUE(Eventually([&] {
    for (const auto& event : listener.takeMidi()) {
      const std::vector<uint8_t>& b = event.bytes;
      if (b.size() == 3 && !((b[0] & 0xF0) == 0x90 && b[2] == 1)) {
        arrived.push_back({b[0], b[1], b[2]});
      }
    }
    return arrived.size() >= endings.size();
  }));
  EXPECT_EQ(arrived, endings);
}

}  // namespace
}  // namespace kiravo
