// Composing keyboard pictures, each beside a plain copy of as many bytes as the pictures hold.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "keyboard/buffer_surface.h"
#include "keyboard/keyboard_picture.h"

#if KIRAVO_BENCH_QT
#include <QImage>
#include <QPainter>

#include "keyboard/painter_surface.h"
#endif

namespace kiravo {
namespace {

constexpr int kFormW = 617;
constexpr int kFormH = 434;
constexpr std::size_t kPictureBytes =
    std::size_t{KeyboardPictureWidth} * KeyboardPictureHeight * sizeof(Rgb);

struct Panel {
  int16_t x, y;
  const char* letters;
  const char* flags;
};

// Ten panels of a board: seven chords and three eight-note scales.
constexpr Panel kBoard[10] = {
    {12, 40, "ceg", "000"},
    {216, 40, "fac", "001"},
    {420, 40, "gbd", "001"},
    {12, 110, "ace", "010"},
    {216, 110, "dfa", "000"},
    {420, 110, "eGb", "000"},
    {12, 180, "GcD", "010"},
    {12, 260, "cdefgabc", "00000000"},
    {216, 260, "cdDfgGAc", "0000000"},
    {420, 260, "cdDfgGbc", "0000000"},
};

void SixNoteChordPicture(benchmark::State& state) {
  BufferSurface surface(KeyboardPictureWidth, KeyboardPictureHeight);
  for (auto _ : state) {
    DrawKeyboard(surface, 0, 0, "cegAdf", "000010");
    benchmark::DoNotOptimize(surface.image().pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPictureBytes));
}

void DrawBoard(DrawingSurface& surface) {
  for (const Panel& panel : kBoard)
    DrawKeyboard(surface, panel.x, panel.y, panel.letters, panel.flags);
  DrawRedFrame(surface, {12, 40, 12 + KeyboardPictureWidth, 40 + KeyboardPictureHeight});
}

void BoardOfTenPictures(benchmark::State& state) {
  BufferSurface surface(kFormW, kFormH);
  for (auto _ : state) {
    DrawBoard(surface);
    benchmark::DoNotOptimize(surface.image().pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 10 * kPictureBytes));
}

// The yardstick: copying the same number of bytes in one go.
void PlainCopy(benchmark::State& state, std::size_t bytes) {
  const std::vector<unsigned char> source(bytes, 0x5a);
  std::vector<unsigned char> target(bytes);
  for (auto _ : state) {
    std::copy(source.begin(), source.end(), target.begin());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

#if KIRAVO_BENCH_QT
// The board as the window draws it: through a QPainter onto a form-sized image.
void BoardOfTenPicturesQPainter(benchmark::State& state) {
  QImage form(kFormW, kFormH, QImage::Format_RGB32);
  form.fill(Qt::lightGray);
  for (auto _ : state) {
    QPainter painter(&form);
    PainterSurface surface(painter);
    DrawBoard(surface);
  }
  benchmark::DoNotOptimize(form.constBits());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 10 * kPictureBytes));
}
#endif

BENCHMARK(SixNoteChordPicture)->Name("SixNoteChordPicture");
BENCHMARK_CAPTURE(PlainCopy, OfOnePicture, kPictureBytes)->Name("PlainCopyOfOnePicture");
BENCHMARK(BoardOfTenPictures)->Name("BoardOfTenPictures");
BENCHMARK_CAPTURE(PlainCopy, OfTenPictures, 10 * kPictureBytes)->Name("PlainCopyOfTenPictures");
#if KIRAVO_BENCH_QT
BENCHMARK(BoardOfTenPicturesQPainter)->Name("BoardOfTenPicturesQPainter");
#endif

// Pairs of (composition, its plain copy) whose time ratio is printed at the end.
const std::vector<std::pair<std::string, std::string>> kRatios = {
    {"SixNoteChordPicture", "PlainCopyOfOnePicture"},
    {"BoardOfTenPictures", "PlainCopyOfTenPictures"},
#if KIRAVO_BENCH_QT
    {"BoardOfTenPicturesQPainter", "PlainCopyOfTenPictures"},
#endif
};

// Prints the usual table, then one line per pair: how many plain copies one composition costs.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}  // plain text, so that the output reads in a log

  void ReportRuns(const std::vector<Run>& runs) override {
    // A single run's time, or with repetitions their median.
    for (const Run& run : runs) {
      const bool single = run.run_type == Run::RT_Iteration;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if ((single || median) && !run.error_occurred) {
        nanoseconds_[run.run_name.str()] =
            run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
            benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    for (const auto& [composed, copied] : kRatios) {
      const auto a = nanoseconds_.find(composed);
      const auto b = nanoseconds_.find(copied);
      if (a == nanoseconds_.end() || b == nanoseconds_.end() || b->second <= 0) continue;
      std::printf("ratio %s / %s: %.1f (%.0f ns / %.0f ns)\n", composed.c_str(), copied.c_str(),
                  a->second / b->second, a->second, b->second);
    }
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

}  // namespace
}  // namespace kiravo

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kiravo::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
