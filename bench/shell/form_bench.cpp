// A full refresh of the real form offscreen, with and without its repaint, beside a plain copy
// of the bytes of ten pictures; prints how many copies a refresh costs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <memory>
#include <vector>

#include "bench/support/ratio_bench.h"
#include "board/control_ids.h"
#include "board/key_history.h"
#include "keyboard/keyboard_picture.h"
#include "midi/chord_player.h"
#include "midi/midi_out_port.h"
#include "shell/form/form_controls.h"
#include "shell/form/kiravo_view.h"
#include "shell/app/preferences_holder.h"
#include "tests/support/recording_backend.h"

namespace kiravo {
namespace {

using bench::PlainCopy;

// The form on a recorder, shown offscreen and past its first refresh.
class ShownForm {
 public:
  ShownForm() : port_(Recorder()), player_(port_), view_(port_, player_, history_, preferences_) {
    port_.SetPause([](std::chrono::milliseconds) {});
    view_.startBoard();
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
  PreferencesHolder preferences_;
  KiravoView view_;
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
constexpr std::size_t TenFormPictureBytes =
    std::size_t{10} * KeyboardPictureWidth * KeyboardPictureHeight * 4;

BENCHMARK(FormRefresh);
BENCHMARK(FormRefreshAndRepaint);
BENCHMARK_CAPTURE(PlainCopy, OfTenPictures, TenFormPictureBytes)->Name("PlainCopyOfTenPictures");

}  // namespace
}  // namespace kiravo

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return kiravo::bench::RunWithRatios(argc, argv,
                                      {{"FormRefresh", "PlainCopyOfTenPictures"},
                                       {"FormRefreshAndRepaint", "PlainCopyOfTenPictures"}});
}
