// A full refresh of the board on the fake form beside a plain copy of the bytes of ten pictures.
#include <benchmark/benchmark.h>

#include "bench/support/ratio_bench.h"
#include "board/board_display.h"
#include "board/chord_board.h"
#include "board/control_ids.h"
#include "board/key_history.h"
#include "keyboard/keyboard_picture.h"
#include "tests/unit/board/fake_form.h"

namespace kiravo {
namespace {

using bench::PlainCopy;

constexpr std::size_t TenPictureBytes =
    std::size_t{10} * KeyboardPictureWidth * KeyboardPictureHeight * sizeof(Rgb);

void FullRefresh(benchmark::State& state) {
  testing::FakeForm form;
  KeyHistory history;
  ChordBoard board(form, history);
  board.InitialSelections();
  board.Select(ids::SubdominantLeftChordType, 6);  // a longer chord than the triads
  board.RefreshBoard();
  for (auto _ : state) {
    board.RefreshBoard();
    benchmark::DoNotOptimize(form.Image().Pixels().data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(FullRefresh);

// The computation alone, without a view.
void ComputeOnly(benchmark::State& state) {
  BoardValue value;
  value.chordTypes[1] = 6;
  const BoardLook look;
  for (auto _ : state) benchmark::DoNotOptimize(ComputeBoard(value, look));
}
BENCHMARK(ComputeOnly);
BENCHMARK_CAPTURE(PlainCopy, OfTenPictures, TenPictureBytes)->Name("PlainCopyOfTenPictures");

}  // namespace
}  // namespace kiravo

int main(int argc, char** argv) {
  return kiravo::bench::RunWithRatios(argc, argv, {{"FullRefresh", "PlainCopyOfTenPictures"}});
}
