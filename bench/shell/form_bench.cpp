// A full refresh of the real form offscreen, with and without its repaint, beside a plain copy
// of the bytes of ten pictures; prints how many copies a refresh costs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/control_ids.h"
#include "board/key_history.h"
#include "keyboard/keyboard_picture.h"
#include "midi/chord_player.h"
#include "midi/midi_out_port.h"
#include "midi/recording_backend.h"
#include "shell/form_controls.h"
#include "shell/kiravo_view.h"

namespace kiravo {
namespace {

// The form on a recorder, shown offscreen and past its first refresh.
class ShownForm {
 public:
  ShownForm() : port_(Recorder()), player_(port_), view_(port_, player_, history_) {
    port_.setPause([](std::chrono::milliseconds) {});
    view_.OnInitialUpdate();
    view_.show();
    QApplication::processEvents();
    scaleKind_ = view_.findChild<QComboBox*>(ControlName(ids::ScaleKind));
    // A longer chord than the triads in one panel.
    auto* types = view_.findChild<QComboBox*>(ControlName(ids::SubdominantLeftChordType));
    types->setCurrentIndex(6);
    emit types->activated(6);
  }

  // What a user's choice in a board selector runs.
  void refresh() { emit scaleKind_->activated(scaleKind_->currentIndex()); }
  void repaint() { view_.repaint(); }

 private:
  static std::vector<std::unique_ptr<MidiOutputBackend>> Recorder() {
    std::vector<std::unique_ptr<MidiOutputBackend>> backends;
    backends.push_back(std::make_unique<RecordingBackend>());
    return backends;
  }

  MidiOutPort port_;
  ChordPlayer player_;
  KeyHistory history_;
  CKiravoView view_;
  QComboBox* scaleKind_ = nullptr;
};

void FormRefresh(benchmark::State& state) {
  ShownForm form;
  for (auto _ : state) form.refresh();
}

void FormRefreshAndRepaint(benchmark::State& state) {
  ShownForm form;
  for (auto _ : state) {
    form.refresh();
    form.repaint();
  }
}

// Ten pictures in the form's own pixel format, four bytes a pixel.
void PlainCopyOfTenPictures(benchmark::State& state) {
  constexpr std::size_t bytes = std::size_t{10} * KeyboardPictureWidth * KeyboardPictureHeight * 4;
  const std::vector<unsigned char> source(bytes, 0x5a);
  std::vector<unsigned char> target(bytes);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), bytes);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(FormRefresh);
BENCHMARK(FormRefreshAndRepaint);
BENCHMARK(PlainCopyOfTenPictures);

// Keeps each benchmark's time per iteration for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions the mean stands for them; a single run stands for itself.
      if (run.run_type == Run::RT_Iteration && run.repetitions <= 1) {
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
      } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean") {
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios() const {
    const auto copy = times_.find("PlainCopyOfTenPictures");
    if (copy == times_.end() || copy->second <= 0) return;
    for (const char* name : {"FormRefresh", "FormRefreshAndRepaint"}) {
      if (const auto found = times_.find(name); found != times_.end()) {
        std::printf("ratio %s / PlainCopyOfTenPictures: %.1f\n", name,
                    found->second / copy->second);
      }
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace
}  // namespace kiravo

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kiravo::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
