// Composing keyboard pictures, each beside a plain copy of as many bytes as the pictures hold.
#include <benchmark/benchmark.h>

#include "bench/support/ratio_bench.h"
#include "keyboard/buffer_surface.h"
#include "keyboard/keyboard_picture.h"

#if KIRAVO_BENCH_QT
#include <QImage>
#include <QPainter>

#include "keyboard/painter_surface.h"
#endif

namespace kiravo {
namespace {

using bench::PlainCopy;

// Times DrawKeyboard for a single picture and for a board of ten, the board once into a
// BufferSurface and, when KIRAVO_BENCH_QT is set, once more through a QPainter. Both board
// benchmarks call the same DrawBoard, so they differ in the surface beneath it. The registered
// names must match the strings in kRatios letter for letter: RunWithRatios looks the finished runs
// up by them and prints no ratio for a pair it cannot find.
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
    // Lets the pixel pointer escape; with the memory clobber after it, the compiler has to carry
    // out the drawing in each pass though nothing reads the picture.
    benchmark::DoNotOptimize(surface.Image().Pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPictureBytes));
}

void DrawBoard(DrawingSurface& surface) {
  for (const Panel& panel : kBoard)
    DrawKeyboard(surface, panel.x, panel.y, panel.letters, panel.flags);
  // Left, top, right and bottom around the first panel: 12 and 40 repeat kBoard[0], so the two
  // have to move together.
  DrawRedFrame(surface, {12, 40, 12 + KeyboardPictureWidth, 40 + KeyboardPictureHeight});
}

void BoardOfTenPictures(benchmark::State& state) {
  BufferSurface surface(kFormW, kFormH);
  for (auto _ : state) {
    DrawBoard(surface);
    benchmark::DoNotOptimize(surface.Image().Pixels().data());
    benchmark::ClobberMemory();
  }
  // The 10 stands for the panels in kBoard; the pixels of the red frame are not counted.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 10 * kPictureBytes));
}

#if KIRAVO_BENCH_QT
// The board as the window draws it: through a QPainter onto a form-sized image.
void BoardOfTenPicturesQPainter(benchmark::State& state) {
  QImage form(kFormW, kFormH, QImage::Format_RGB32);
  form.fill(Qt::lightGray);
  for (auto _ : state) {
    // Made anew in each pass, so starting and ending the painter is part of the measured time. The
    // surface is declared second and is therefore destroyed before the painter it draws through.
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
const bench::RatioPairs kRatios = {
    {"SixNoteChordPicture", "PlainCopyOfOnePicture"},
    {"BoardOfTenPictures", "PlainCopyOfTenPictures"},
#if KIRAVO_BENCH_QT
    {"BoardOfTenPicturesQPainter", "PlainCopyOfTenPictures"},
#endif
};

}  // namespace
}  // namespace kiravo

int main(int argc, char** argv) {
  return kiravo::bench::RunWithRatios(argc, argv, kiravo::kRatios);
}
