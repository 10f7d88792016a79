// CPU and repaint of the whole program, offscreen, on the JACK server it runs beside: per key
// change (the key list stepped through its twelve keys), per change of one panel's chord type,
// per digit key (press and release) and per trigger (a trigger note into Kiravo:in and its
// note-off). One client of ours plays into Kiravo:in, another is Kiravo's output
// device and checks that every trigger's chord came out.
//
// CPU is taken as the GUI thread's and as the whole process's (user and system, every thread);
// what the program spends when nothing happens, measured over as long a wait beside each run, is
// taken off. The repaint is the area of every paint event the widgets receive, in pixels. Prints
// one "name value" line per measure; --detail adds which widgets one of each repaints.
//
//   refresh_cost_probe [--keys N] [--triggers N] [--gap-ms N] [--detail]
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QListWidget>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <string>

#include "board/control_ids.h"
#include "midi/system/midi_system.h"
#include "shell/app/kiravo_app.h"
#include "shell/form/form_controls.h"
#include "shell/form/kiravo_view.h"
#include "shell/start/app_command_line.h"
#include "tests/support/jack_test_client.h"

namespace kiravo {
namespace {

using namespace std::chrono_literals;

double CpuMicros(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The GUI thread's and the process's CPU time so far.
struct Cpu {
  double gui = 0;
  double process = 0;
  static Cpu Now() {
    return {CpuMicros(CLOCK_THREAD_CPUTIME_ID), CpuMicros(CLOCK_PROCESS_CPUTIME_ID)};
  }
  Cpu operator-(const Cpu& other) const { return {gui - other.gui, process - other.process}; }
};

// The area of every paint event a widget receives, in all and by widget.
class PaintCounter final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      long long area = 0;
      for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
        area += static_cast<long long>(rect.width()) * rect.height();
      }
      pixels += area;
      ++events;
      if (detail) {
        QString key = QString::fromLatin1(watched->metaObject()->className());
        if (!watched->objectName().isEmpty()) key += QLatin1Char(' ') + watched->objectName();
        byWidget[key] += area;
      }
    }
    return false;
  }
  void reset() {
    pixels = 0;
    events = 0;
    byWidget.clear();
  }

  long long pixels = 0;
  long long events = 0;
  bool detail = false;
  std::map<QString, long long> byWidget;
};

// Runs the event loop, asleep between its events, for the time given.
void Wait(std::chrono::milliseconds time) {
  QEventLoop loop;
  QTimer::singleShot(time, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

struct Options {
  int keys = 60;
  int triggers = 30;
  std::chrono::milliseconds gap{10};
  bool detail = false;
};

bool ReadOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    if (option == "--detail") {
      options.detail = true;
    } else if (option == "--keys" && hasValue) {
      options.keys = std::atoi(argv[++i]);
    } else if (option == "--triggers" && hasValue) {
      options.triggers = std::atoi(argv[++i]);
    } else if (option == "--gap-ms" && hasValue) {
      options.gap = std::chrono::milliseconds(std::atoi(argv[++i]));
    } else {
      return false;
    }
  }
  return options.keys > 0 && options.triggers > 0 && options.gap.count() > 0;
}

void Print(const char* name, double value) { std::printf("%s %.1f\n", name, value); }

void PrintDetail(const char* what, const PaintCounter& paints) {
  std::printf("# %s: %lld px in %lld paint events\n", what, paints.pixels, paints.events);
  for (const auto& [widget, area] : paints.byWidget) {
    std::printf("#   %8lld  %s\n", area, qPrintable(widget));
  }
}

int CountChordStarts(test::JackTestClient& client) {
  int starts = 0;
  for (const test::JackTestClient::MidiArrival& arrival : client.takeMidi()) {
    if (arrival.bytes.size() == 3 && (arrival.bytes[0] & 0xF0) == 0x90 && arrival.bytes[2] > 0) {
      ++starts;
    }
  }
  return starts;
}

class Probe {
 public:
  Probe(const Options& options, MidiSystem& system, KiravoApp& app,
        test::JackTestClient& controller, test::JackTestClient& listener)
      : options_(options),
        system_(system),
        app_(app),
        controller_(controller),
        listener_(listener) {}

  bool Start() {
    CommandLine line;
    line.midiOut = QString::fromStdString(listener_.fullName("in"));
    if (!app_.start(line)) return Fail("Kiravo did not start");
    Wait(500ms);
    keys_ = app_.view()->findChild<QListWidget*>(ControlName(ids::KeyList));
    chordType_ = app_.view()->findChild<QComboBox*>(ControlName(ids::SubdominantLeftChordType));
    if (keys_ == nullptr || keys_->count() != 12 || chordType_ == nullptr) {
      return Fail("the form's controls are not there");
    }
    if (!controller_.connect(controller_.fullName("out"), system_.JackClientName() + ":in")) {
      return Fail("Kiravo:in is not there");
    }
    qApp->installEventFilter(&paints_);
    // Caches, fonts and the first pictures of every key.
    for (int i = 0; i < 12; ++i) StepKey();
    listener_.takeMidi();
    Trigger();
    if (CountChordStarts(listener_) == 0) return Fail("a trigger's chord did not come out");
    return true;
  }

  // Each action `count` times, the event loop waiting the gap after each of its `steps`.
  void Measure(const std::string& what, int count, int steps, const std::function<void()>& action) {
    const Cpu idle = Idle(count * steps * options_.gap);
    paints_.reset();
    const Cpu start = Cpu::Now();
    for (int i = 0; i < count; ++i) action();
    Report(what, (Cpu::Now() - start) - idle, count);
  }

  bool MeasureAll() {
    Measure("key_change", options_.keys, 1, [this] { StepKey(); });
    // One panel's chord type back and forth: its picture alone changes.
    Measure("chord_type", options_.keys, 1, [this] { StepChordType(); });
    Measure("digit_key", options_.triggers, 2, [this] { PressDigit(); });
    listener_.takeMidi();
    Measure("trigger", options_.triggers, 2, [this] { Trigger(); });
    if (CountChordStarts(listener_) < options_.triggers) return Fail("a trigger's chord was lost");
    return true;
  }

  void Detail() {
    paints_.detail = true;
    paints_.reset();
    StepKey();
    PrintDetail("one key change", paints_);
    paints_.reset();
    StepChordType();
    PrintDetail("one chord type", paints_);
    paints_.reset();
    SendDigit(QEvent::KeyPress);
    Wait(options_.gap);
    PrintDetail("one digit key's press", paints_);
    paints_.reset();
    SendDigit(QEvent::KeyRelease);
    Wait(options_.gap);
    PrintDetail("one digit key's release", paints_);
    paints_.reset();
    controller_.sendMidi({0x90, 36, 100});
    Wait(options_.gap);
    PrintDetail("one trigger's press", paints_);
    paints_.reset();
    controller_.sendMidi({0x80, 36, 0});
    Wait(options_.gap);
    PrintDetail("one trigger's release", paints_);
    paints_.detail = false;
  }

 private:
  bool Fail(const char* reason) {
    std::fprintf(stderr, "refresh_cost_probe: %s\n", reason);
    return false;
  }

  // What the program spends on its own while the event loop waits this long.
  Cpu Idle(std::chrono::milliseconds time) {
    const Cpu start = Cpu::Now();
    Wait(time);
    return Cpu::Now() - start;
  }

  void StepKey() {
    keys_->setCurrentRow((keys_->currentRow() + 1) % keys_->count());
    Wait(options_.gap);
  }

  void StepChordType() {
    const int next = chordType_->currentIndex() == 0 ? 6 : 0;
    chordType_->setCurrentIndex(next);
    emit chordType_->activated(next);
    Wait(options_.gap);
  }

  // The digit 1 as the keyboard gives it to the window: the first panel's chord.
  void SendDigit(QEvent::Type type) {
    QKeyEvent key(type, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QApplication::sendEvent(app_.view(), &key);
  }

  void PressDigit() {
    SendDigit(QEvent::KeyPress);
    Wait(options_.gap);
    SendDigit(QEvent::KeyRelease);
    Wait(options_.gap);
  }

  void Trigger() {
    controller_.sendMidi({0x90, 36, 100});
    Wait(options_.gap);
    controller_.sendMidi({0x80, 36, 0});
    Wait(options_.gap);
  }

  void Report(const std::string& what, const Cpu& spent, int count) {
    Print((what + "_gui_cpu_us").c_str(), spent.gui / count);
    Print((what + "_process_cpu_us").c_str(), spent.process / count);
    Print((what + "_paint_px").c_str(), static_cast<double>(paints_.pixels) / count);
    Print((what + "_paint_events").c_str(), static_cast<double>(paints_.events) / count);
  }

  const Options& options_;
  MidiSystem& system_;
  KiravoApp& app_;
  test::JackTestClient& controller_;
  test::JackTestClient& listener_;
  PaintCounter paints_;
  QListWidget* keys_ = nullptr;
  QComboBox* chordType_ = nullptr;
};

int Run(const Options& options) {
  test::JackTestClient controller("kiravo-refresh-keys");
  test::JackTestClient listener("kiravo-refresh");
  if (!controller.ok() || !controller.addMidiOutput("out") || !controller.activate() ||
      !listener.ok() || !listener.addMidiInput("in") || !listener.activate()) {
    std::fprintf(stderr, "refresh_cost_probe: no JACK server (run beside one)\n");
    return 77;
  }
  MidiSystemOptions systemOptions;
  systemOptions.builtInSynth = false;
  systemOptions.alsa = false;
  MidiSystem system(systemOptions);
  KiravoApp app(system.MakeOutputBackends(), &system);
  Probe probe(options, system, app, controller, listener);
  if (!probe.Start()) return 1;
  if (!probe.MeasureAll()) return 1;
  if (options.detail) probe.Detail();
  return 0;
}

}  // namespace
}  // namespace kiravo

int main(int argc, char** argv) {
  kiravo::Options options;
  if (!kiravo::ReadOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: refresh_cost_probe [--keys N] [--triggers N] [--gap-ms N] [--detail]\n");
    return 2;
  }
  // The program's settings in a folder of their own, read empty and thrown away.
  QTemporaryDir settings;
  if (!settings.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int status = kiravo::Run(options);
  std::fflush(stdout);
  return status;
}
