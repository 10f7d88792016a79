// One block of the live core as the plugin runs it: 256 frames at 48 kHz, with 16 trigger events
// and empty. percent_of_block is the time taken in percent of the block's real time (5.33 ms); the
// library prints it with a seconds suffix, as it does every inverted rate. Goal: below 1.
#include <benchmark/benchmark.h>

#include <array>

#include "board/live_chords.h"
#include "board/live_core.h"

namespace kiravo {
namespace {

constexpr uint32_t BlockFrames = 256;
constexpr double BlockSeconds = BlockFrames / 48000.0;

struct CountingSink final : LiveSink {
  bool Send(uint32_t frame, ShortMessage message) override {
    benchmark::DoNotOptimize(frame);
    benchmark::DoNotOptimize(message);
    ++sent;
    return true;
  }
  std::size_t sent = 0;
};

void ShareOfBlock(benchmark::State& state) {
  state.counters["percent_of_block"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * BlockSeconds / 100.0,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const LiveChordTable& Table() {
  static const LiveChordTable table;
  return table;
}

// Eight presses and their releases, every trigger once and the tonic twice: the core ends each
// block as it began.
std::array<LiveEvent, 16> SixteenTriggerEvents() {
  std::array<LiveEvent, 16> events{};
  for (std::size_t i = 0; i < 8; ++i) {
    const auto note = static_cast<int16_t>(DefaultLowestTrigger + static_cast<int>(i % 7));
    events[2 * i] = {static_cast<uint32_t>(i * 32), NoteOnMessage(0, note, 100)};
    events[2 * i + 1] = {static_cast<uint32_t>(i * 32 + 16), NoteOffMessage(0, note, 0)};
  }
  return events;
}

void BlockWithSixteenTriggerEvents(benchmark::State& state) {
  LiveCore core(Table());
  CountingSink sink;
  const std::array<LiveEvent, 16> events = SixteenTriggerEvents();
  for (auto _ : state) core.Process(events, BlockFrames, sink);
  if (core.SoundingNoteCount() != 0) state.SkipWithError("notes left sounding");
  ShareOfBlock(state);
}
BENCHMARK(BlockWithSixteenTriggerEvents);

void EmptyBlock(benchmark::State& state) {
  LiveCore core(Table());
  CountingSink sink;
  for (auto _ : state) core.Process({}, BlockFrames, sink);
  ShareOfBlock(state);
}
BENCHMARK(EmptyBlock);

}  // namespace
}  // namespace kiravo

BENCHMARK_MAIN();
