// How fast chords go out, how long a message takes from Kiravo's JACK client to another client,
// and what the built-in synthesizer's soundfont costs. The JACK benchmarks need a server: run under
// tests/support/with-jack-peer.sh.
#include <benchmark/benchmark.h>
#include <jack/jack.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "harmony/key_table.h"
#include "midi/chord_player.h"
#include "midi/system/fluid_synth_engine.h"
#include "midi/system/jack_client.h"
#include "midi/system/jack_connection.h"
#include "midi/system/jack_output_backend.h"
#include "midi/midi_device_watch.h"
#include "midi/system/midi_system.h"
#include "midi/midi_out_port.h"
#include "midi/system/soundfont_search.h"
#include "tests/support/jack_test_client.h"
#include "tests/support/play_chord.h"
#include "tests/support/recording_backend.h"
#include "tests/unit/midi/fake_selectors.h"

namespace kiravo {
namespace {

using namespace std::chrono_literals;

std::vector<std::unique_ptr<MidiOutputBackend>> Only(std::unique_ptr<MidiOutputBackend> backend) {
  std::vector<std::unique_ptr<MidiOutputBackend>> backends;
  backends.push_back(std::move(backend));
  return backends;
}

// "maj7/9/13" on C: six notes on, six notes off.
void BM_PlayChordAndReleaseSixNotes(benchmark::State& state) {
  auto backend = std::make_unique<RecordingBackend>();
  RecordingBackend* recorder = backend.get();
  MidiOutPort port(Only(std::move(backend)));
  port.Open(0);
  ChordPlayer player(port);
  const KeyRecord& c = *FindKeyByRoot('c');
  for (auto _ : state) {
    PlayChordOn(player, 0, 11, c, port.Handle(), 0, 5);
    player.ReleaseAll();
    recorder->ClearEvents();
  }
  state.counters["per_note"] =
      benchmark::Counter(6.0 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayChordAndReleaseSixNotes);

// A port on Kiravo's JACK client, "out" connected to a MIDI input of a client of our own.
struct JackRig {
  std::unique_ptr<test::JackTestClient> listener;
  std::unique_ptr<MidiSystem> system;
  std::unique_ptr<MidiOutPort> port;

  bool start(benchmark::State& state) {
    MidiSystemOptions options;
    options.builtInSynth = false;
    options.alsa = false;
    system = std::make_unique<MidiSystem>(options);
    if (!system->HasJack()) {
      state.SkipWithError("no JACK server: run under tests/support/with-jack-peer.sh");
      return false;
    }
    listener = std::make_unique<test::JackTestClient>("kiravo-bench");
    test::JackTestClient& client = *listener;
    if (!client.ok() || !client.addMidiInput("in") || !client.activate()) {
      state.SkipWithError("the bench client did not start");
      return false;
    }
    port = std::make_unique<MidiOutPort>(system->MakeOutputBackends());
    const std::vector<std::string> devices = port->ListDevices();
    const auto found = std::find(devices.begin(), devices.end(), client.fullName("in"));
    if (found == devices.end() || port->Open(static_cast<int16_t>(found - devices.begin())) != 0) {
      state.SkipWithError("could not open the bench client's input");
      return false;
    }
    std::this_thread::sleep_for(50ms);
    return true;
  }

  JackClient& jack() { return *system->Jack()->Client(); }
};

// Sends as a player's burst would go out: a chord's worth of messages, then the next period. The
// counters say how many periods had to leave messages for the next one and how many the queue
// dropped; every message sent must arrive.
void BM_JackSend(benchmark::State& state) {
  JackRig rig;
  if (!rig.start(state)) return;
  constexpr int PerPeriod = 32;
  bool on = true;
  std::size_t sent = 0;
  std::size_t arrived = 0;
  for (auto _ : state) {
    rig.port->Send(on ? NoteOnMessage(0, 60) : NoteOffMessage(0, 60));
    on = !on;
    ++sent;
    if (sent % PerPeriod == 0) {
      state.PauseTiming();
      rig.jack().Flush();
      arrived += rig.listener->takeMidi().size();
      state.ResumeTiming();
    }
  }
  rig.jack().Flush();
  std::this_thread::sleep_for(20ms);
  arrived += rig.listener->takeMidi().size();
  state.counters["deferred_periods"] = static_cast<double>(rig.jack().DeferredPeriods());
  state.counters["dropped"] = static_cast<double>(rig.jack().DroppedMessages());
  state.counters["lost"] = static_cast<double>(sent - std::min(sent, arrived));
}
// Paced per period, so the iterations are fixed: 200 periods' worth.
BENCHMARK(BM_JackSend)->Iterations(32 * 200);

// From Send to the period in which our own client sees the event, on the steady clock.
void BM_JackDelay(benchmark::State& state) {
  JackRig rig;
  if (!rig.start(state)) return;
  std::vector<double> delays;
  int salt = 0;
  for (auto _ : state) {
    rig.listener->takeMidi();
    const auto sent = std::chrono::steady_clock::now();
    rig.port->Send(NoteOnMessage(0, 60));
    std::vector<test::JackTestClient::MidiArrival> arrived;
    while (arrived.empty() && std::chrono::steady_clock::now() - sent < 1s) {
      std::this_thread::sleep_for(100us);
      arrived = rig.listener->takeMidi();
    }
    if (arrived.empty()) {
      state.SkipWithError("an event never arrived");
      return;
    }
    const std::chrono::duration<double> delay = arrived.front().at - sent;
    state.SetIterationTime(delay.count());
    delays.push_back(delay.count() * 1e6);
    rig.port->Send(NoteOffMessage(0, 60));
    // Spread the sends over the period.
    std::this_thread::sleep_for(std::chrono::microseconds(1000 + 731 * (++salt % 7)));
    rig.listener->takeMidi();
  }
  std::sort(delays.begin(), delays.end());
  state.counters["mean_us"] =
      std::accumulate(delays.begin(), delays.end(), 0.0) / static_cast<double>(delays.size());
  state.counters["median_us"] = delays[delays.size() / 2];
  state.counters["max_us"] = delays.back();
  state.counters["period_us"] = 1e6 * rig.listener->periodFrames() / rig.listener->sampleRate();
}
BENCHMARK(BM_JackDelay)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// One refresh of the device list, as the program runs it after every change JACK reports, with 50
// MIDI input ports of another client present.
void BM_DeviceListRefreshWith50Ports(benchmark::State& state) {
  MidiSystemOptions options;
  options.alsa = false;
  MidiSystem system(options);
  if (!system.HasJack()) {
    state.SkipWithError("no JACK server: run under tests/support/with-jack-peer.sh");
    return;
  }
  jack_client_t* crowd = jack_client_open("kiravo-crowd", JackNoStartServer, nullptr);
  if (!crowd) {
    state.SkipWithError("the crowd client did not start");
    return;
  }
  for (int i = 0; i < 50; ++i) {
    jack_port_register(crowd, ("in_" + std::to_string(i)).c_str(), JACK_DEFAULT_MIDI_TYPE,
                       JackPortIsInput, 0);
  }
  jack_activate(crowd);
  {
    MidiOutPort port(system.MakeOutputBackends());
    port.SetPause([](std::chrono::milliseconds) {});
    FakeSelectors selectors;
    MidiDeviceWatch watch;
    watch.StartUp(port, selectors, OwnJackOutputName);
    for (auto _ : state) {
      system.Poll();
      benchmark::DoNotOptimize(watch.Refresh(port, selectors));
    }
    state.counters["listed"] = selectors.DeviceCount();
  }
  jack_client_close(crowd);
}
BENCHMARK(BM_DeviceListRefreshWith50Ports)->Unit(benchmark::kMicrosecond);

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

void BM_SoundfontLoad(benchmark::State& state) {
  const std::string soundfont = FindSoundfont({});
  if (soundfont.empty()) {
    state.SkipWithError("no soundfont installed");
    return;
  }
  // Memory is measured on the first load: later loads reuse what the allocator kept.
  double added = -1.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<FluidSynthEngine>();
    const double before = ResidentMegabytes();
    state.ResumeTiming();
    if (!engine->LoadSoundfont(soundfont)) {
      state.SkipWithError("the soundfont did not load");
      return;
    }
    state.PauseTiming();
    if (added < 0.0) added = ResidentMegabytes() - before;
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["resident_added_MB"] = added;
  state.SetLabel(soundfont);
}
BENCHMARK(BM_SoundfontLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace kiravo

BENCHMARK_MAIN();
