// How long the GUI thread's event loop stands still while the all-off sweep runs: after a click
// on ALLES AUS and after a change of device. A 1 ms timer ticks beside the sweep; the longest gap
// between two ticks, less the tick itself, is the stall. The whole application on a recording
// device pair, offscreen, its settings in Qt's test place.
//
// While the sweep slept between its messages on the GUI thread, the stall was the whole sweep:
// ALLES AUS median 301.7 ms (longest 302.6 ms), a change of device median 303.8 ms (longest
// 308.3 ms). With the gaps waited in the event loop: longest 8.0 ms and 5.0 ms over two runs,
// medians below 0.2 ms (debug build, ten rounds each).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "board/control_ids.h"
#include "shell/start/app_command_line.h"
#include "shell/form/form_controls.h"
#include "shell/app/kiravo_app.h"
#include "shell/form/kiravo_view.h"
#include "tests/support/recording_backend.h"

namespace kiravo {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Sweep messages are thirty, each followed by 10 ms: the loop runs well past the sweep's end.
constexpr auto Watch = 450ms;
constexpr auto Tick = 1ms;

struct Application {
  RecordingBackend* recorder = nullptr;
  std::unique_ptr<KiravoApp> app;

  Application() {
    auto backend = std::make_unique<RecordingBackend>(std::vector<std::string>{"A", "B"});
    recorder = backend.get();
    std::vector<std::unique_ptr<MidiOutputBackend>> backends;
    backends.push_back(std::move(backend));
    app = std::make_unique<KiravoApp>(std::move(backends));
    started = app->start(CommandLine{});
    Run([] {}, 100ms);
  }

  template <class Widget>
  Widget* Control(int id) const {
    return app->view()->findChild<Widget*>(ControlName(id));
  }

  // Runs the event loop for `time` with `action` queued at its start; the longest stall.
  template <class Action>
  static double Run(Action action, std::chrono::milliseconds time) {
    Clock::time_point last = Clock::now();
    Clock::duration longest{};
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
      const Clock::time_point now = Clock::now();
      longest = std::max(longest, now - last);
      last = now;
    });
    ticks.start(Tick);
    QTimer::singleShot(0, action);
    const Clock::time_point end = Clock::now() + time;
    while (Clock::now() < end) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    ticks.stop();
    longest = std::max(longest, Clock::now() - last);
    return std::chrono::duration<double, std::milli>(longest - Tick).count();
  }

  bool started = false;
};

void Report(benchmark::State& state, std::vector<double> stalls) {
  if (stalls.empty()) return;
  std::sort(stalls.begin(), stalls.end());
  state.counters["median_stall_ms"] = stalls[stalls.size() / 2];
  state.counters["max_stall_ms"] = stalls.back();
}

void BM_StallDuringAllOff(benchmark::State& state) {
  Application program;
  auto* allOff = program.Control<QPushButton>(ids::AllOff);
  if (!program.started || !allOff) {
    state.SkipWithError("the application did not start");
    return;
  }
  std::vector<double> stalls;
  for (auto _ : state) {
    program.recorder->ClearEvents();
    const double stall = Application::Run([allOff] { allOff->click(); }, Watch);
    if (program.recorder->SentMessages().size() != 30) {
      state.SkipWithError("the sweep did not send its thirty messages");
      return;
    }
    state.SetIterationTime(stall / 1000.0);
    stalls.push_back(stall);
  }
  Report(state, std::move(stalls));
}
BENCHMARK(BM_StallDuringAllOff)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_StallDuringDeviceChange(benchmark::State& state) {
  Application program;
  auto* devices = program.Control<QComboBox>(ids::MidiDevice);
  if (!program.started || !devices || devices->count() != 2) {
    state.SkipWithError("the application did not start");
    return;
  }
  std::vector<double> stalls;
  int next = 1;
  for (auto _ : state) {
    program.recorder->ClearEvents();
    const double stall = Application::Run(
        [devices, next] {
          devices->setCurrentIndex(next);
          emit devices->activated(next);
        },
        Watch);
    if (program.recorder->OpenDevice() != (next == 1 ? "B" : "A")) {
      state.SkipWithError("the chosen device was not opened");
      return;
    }
    next = 1 - next;
    state.SetIterationTime(stall / 1000.0);
    stalls.push_back(stall);
  }
  Report(state, std::move(stalls));
}
BENCHMARK(BM_StallDuringDeviceChange)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kiravo

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
