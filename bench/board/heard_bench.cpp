// Naming a chord heard at the input on the start-up board, and one key estimate over a full
// window of played notes.
#include <benchmark/benchmark.h>

#include <vector>

#include "board/board_display.h"
#include "board/heard_function.h"
#include "harmony/chord_naming.h"
#include "harmony/key_estimate.h"

namespace kiravo {
namespace {

void NameOneChord(benchmark::State& state) {
  const BoardValue value;
  const BoardDisplay shown = ComputeBoard(value, {});
  const std::vector<int16_t> notes = {45, 57, 60, 64, 67, 76};  // A m7, doubled and spread
  for (auto _ : state) {
    HeardOnBoard heard = HearOnBoard(notes, shown, value, NoteNaming::German);
    benchmark::DoNotOptimize(heard);
  }
}
BENCHMARK(NameOneChord);

void ReadOneChord(benchmark::State& state) {
  const std::vector<int16_t> notes = {45, 57, 60, 64, 67, 76};
  for (auto _ : state) {
    HeardChord heard = ReadChord(notes);
    benchmark::DoNotOptimize(heard);
  }
}
BENCHMARK(ReadOneChord);

// Thirty seconds of four-note chords, four a second.
void EstimateOneKey(benchmark::State& state) {
  KeyListener keys;
  double time = 0;
  const int roots[] = {0, 5, 7, 0, 9, 2, 7, 0};
  for (int i = 0; i < 120; ++i) {
    const int root = 48 + roots[i % 8];
    for (int step : {0, 4, 7, 12}) keys.NoteOn(root + step, time);
    time += 0.25;
    for (int step : {0, 4, 7, 12}) keys.NoteOff(root + step, time);
  }
  for (auto _ : state) {
    auto estimate = keys.Estimate(time);
    benchmark::DoNotOptimize(estimate);
  }
}
BENCHMARK(EstimateOneKey);

}  // namespace
}  // namespace kiravo

BENCHMARK_MAIN();
