// From a trigger note arriving at Kiravo's MIDI input to the chord's note-ons: in the process (the
// input thread hands the bytes over, the Qt event loop wakes and plays, the backend is called),
// and end to end over JACK (a client of our own plays into Kiravo:in and listens on Kiravo:out;
// run under tests/support/with-jack-peer.sh).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "midi/chord_player.h"
#include "midi/system/midi_input_ports.h"
#include "midi/midi_input_queue.h"
#include "midi/midi_out_port.h"
#include "midi/midi_output_backend.h"
#include "midi/system/midi_system.h"
#include "board/key_history.h"
#include "shell/start/app_command_line.h"
#include "shell/app/kiravo_app.h"
#include "shell/form/kiravo_view.h"
#include "shell/app/midi_input_link.h"
#include "shell/app/preferences_holder.h"
#include "tests/support/jack_test_client.h"

namespace kiravo {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Notes when the first note-on of a chord is handed to it, and wakes whoever waits for that.
class TimingBackend final : public MidiOutputBackend {
 public:
  std::vector<std::string> ListDevices() override { return {"Zeitmesser"}; }
  MidiOpenError Open(std::size_t) override { return MidiOpenOk; }
  void NoteOn(uint8_t, uint8_t, uint8_t) override {
    if (noteOnAt) return;
    noteOnAt = Clock::now();
    if (loop) loop->quit();
  }
  void SendBytes(std::span<const uint8_t>) override {}
  void Reset() override {}
  void Close() override {}

  std::optional<Clock::time_point> noteOnAt;
  QEventLoop* loop = nullptr;
};

// The MIDI system's side of the input: one thread of its own that delivers a trigger on demand.
class InputThread final : public MidiInputPorts {
 public:
  InputThread() : thread_([this] { Run(); }) {}
  ~InputThread() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  MidiInputQueue& InputQueue() override { return queue_; }
  std::vector<std::string> ListInputSources() override { return {}; }
  bool ConnectInputSource(std::string_view) override { return false; }

  // The thread stamps the time and delivers the bytes.
  void Deliver(std::vector<uint8_t> bytes) {
    {
      std::lock_guard lock(mutex_);
      pending_ = std::move(bytes);
    }
    wake_.notify_one();
  }
  Clock::time_point DeliveredAt() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return pending_.empty(); });
    return deliveredAt_;
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
      if (stop_) return;
      deliveredAt_ = Clock::now();
      stream_.Feed(pending_);
      pending_.clear();
      done_.notify_one();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  MidiInputQueue queue_;
  MidiInputStream stream_{&queue_};
  std::vector<uint8_t> pending_;
  Clock::time_point deliveredAt_;
  bool stop_ = false;
  std::thread thread_;
};

void Report(benchmark::State& state, std::vector<double> micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
}

// The form on the timing backend, shown offscreen, its input joined as the program joins it.
void BM_TriggerToNoteOnsInProcess(benchmark::State& state) {
  auto timing = std::make_unique<TimingBackend>();
  TimingBackend* backend = timing.get();
  std::vector<std::unique_ptr<MidiOutputBackend>> backends;
  backends.push_back(std::move(timing));
  MidiOutPort port(std::move(backends));
  port.SetPause([](std::chrono::milliseconds) {});
  ChordPlayer player(port);
  KeyHistory history;
  PreferencesHolder preferences;
  KiravoView view(port, player, history, preferences);
  view.startBoard();
  view.show();
  QApplication::processEvents();
  InputThread input;
  MidiInputLink link(input, preferences, view);

  std::vector<double> micros;
  for (auto _ : state) {
    QEventLoop loop;
    backend->noteOnAt.reset();
    backend->loop = &loop;
    input.Deliver({0x90, 36, 100});
    // The GUI thread sleeps in its event loop until the chord wakes it, as it does in the program.
    if (!backend->noteOnAt) loop.exec();
    backend->loop = nullptr;
    const std::chrono::duration<double> delay = *backend->noteOnAt - input.DeliveredAt();
    state.SetIterationTime(delay.count());
    micros.push_back(delay.count() * 1e6);
    input.Deliver({0x80, 36, 0});
    input.DeliveredAt();
    while (!player.SoundingNotes().empty()) QApplication::processEvents();
  }
  Report(state, std::move(micros));
}
BENCHMARK(BM_TriggerToNoteOnsInProcess)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

bool IsChordStart(const test::JackTestClient::MidiArrival& arrival) {
  return arrival.bytes.size() == 3 && arrival.bytes[0] == 0x90 && arrival.bytes[1] == 60;
}

// The program's MIDI system and application; one client of ours plays into Kiravo:in, another
// is Kiravo's output device (two, so that the graph has no cycle).
void BM_TriggerThroughJack(benchmark::State& state) {
  test::JackTestClient controller("kiravo-latency-keys");
  test::JackTestClient client("kiravo-latency");
  if (!controller.ok() || !controller.addMidiOutput("out") || !controller.activate() ||
      !client.ok() || !client.addMidiInput("in") || !client.activate()) {
    state.SkipWithError("no JACK server: run under tests/support/with-jack-peer.sh");
    return;
  }
  MidiSystemOptions options;
  options.builtInSynth = false;
  options.alsa = false;
  MidiSystem system(options);
  KiravoApp app(system.MakeOutputBackends(), &system);
  CommandLine line;
  line.midiOut = QString::fromStdString(client.fullName("in"));
  if (!app.start(line) ||
      !controller.connect(controller.fullName("out"), system.JackClientName() + ":in")) {
    state.SkipWithError("Kiravo did not start on the JACK server");
    return;
  }
  const auto settle = [](std::chrono::milliseconds time) {
    const auto end = Clock::now() + time;
    while (Clock::now() < end) {
      QApplication::processEvents(QEventLoop::AllEvents, 1);
      std::this_thread::sleep_for(100us);
    }
  };
  settle(300ms);
  client.takeMidi();

  std::vector<double> micros;
  int salt = 0;
  for (auto _ : state) {
    controller.sendMidi({0x90, 36, 100});
    std::optional<Clock::time_point> arrivedAt;
    const auto started = Clock::now();
    while (!arrivedAt && Clock::now() - started < 1s) {
      QApplication::processEvents(QEventLoop::AllEvents, 1);
      std::this_thread::sleep_for(50us);
      for (const test::JackTestClient::MidiArrival& arrival : client.takeMidi()) {
        if (!arrivedAt && IsChordStart(arrival)) arrivedAt = arrival.at;
      }
    }
    const std::vector<Clock::time_point> sent = controller.takeSendTimes();
    if (!arrivedAt || sent.empty()) {
      state.SkipWithError("the chord never arrived");
      return;
    }
    const std::chrono::duration<double> delay = *arrivedAt - sent.front();
    state.SetIterationTime(delay.count());
    micros.push_back(delay.count() * 1e6);
    controller.sendMidi({0x80, 36, 0});
    // Spread the triggers over the period.
    settle(std::chrono::milliseconds(8 + (++salt % 5)));
    client.takeMidi();
    controller.takeSendTimes();
  }
  Report(state, std::move(micros));
  state.counters["period_us"] = 1e6 * client.periodFrames() / client.sampleRate();
}
BENCHMARK(BM_TriggerThroughJack)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kiravo

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
