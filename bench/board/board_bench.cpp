// A full refresh of the board on the fake form beside a plain copy of the bytes of ten pictures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "board/chord_board.h"
#include "board/control_ids.h"
#include "board/key_history.h"
#include "keyboard/keyboard_picture.h"
#include "tests/unit/board/fake_form.h"

namespace kiravo {
namespace {

constexpr std::size_t TenPictureBytes =
    std::size_t{10} * KeyboardPictureWidth * KeyboardPictureHeight * sizeof(Rgb);

double refreshNanoseconds = 0;
double copyNanoseconds = 0;

using Clock = std::chrono::steady_clock;

// The time of one iteration of the last (the reported) run, for the ratio printed at the end.
void Remember(const benchmark::State& state, double& nanoseconds, Clock::duration elapsed) {
  if (state.iterations() == 0) return;
  nanoseconds = std::chrono::duration<double, std::nano>(elapsed).count() /
                static_cast<double>(state.iterations());
}

void FullRefresh(benchmark::State& state) {
  testing::FakeForm form;
  KeyHistory history;
  ChordBoard board(form, history);
  board.InitialSelections();
  form.select(ids::SubdominantLeftChordType, 6);  // a longer chord than the triads
  board.RefreshBoard();
  const auto start = Clock::now();
  for (auto _ : state) {
    board.RefreshBoard();
    benchmark::DoNotOptimize(form.image().pixels().data());
    benchmark::ClobberMemory();
  }
  Remember(state, refreshNanoseconds, Clock::now() - start);
}

void PlainCopyOfTenPictures(benchmark::State& state) {
  const std::vector<unsigned char> source(TenPictureBytes, 0x5a);
  std::vector<unsigned char> target(TenPictureBytes);
  const auto start = Clock::now();
  for (auto _ : state) {
    std::copy(source.begin(), source.end(), target.begin());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  Remember(state, copyNanoseconds, Clock::now() - start);
}

BENCHMARK(FullRefresh);
BENCHMARK(PlainCopyOfTenPictures);

}  // namespace
}  // namespace kiravo

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  if (kiravo::copyNanoseconds > 0 && kiravo::refreshNanoseconds > 0) {
    std::printf("ratio FullRefresh / PlainCopyOfTenPictures: %.1f (%.0f ns / %.0f ns)\n",
                kiravo::refreshNanoseconds / kiravo::copyNanoseconds, kiravo::refreshNanoseconds,
                kiravo::copyNanoseconds);
  }
  benchmark::Shutdown();
  return 0;
}
