// What one input message costs the chord player after many notes were sent before: the notes
// passed on from a controller (each held by its input channel and note, as the live player holds
// them), with the output recorded.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "midi/chord_player.h"
#include "midi/midi_out_port.h"
#include "tests/support/recording_backend.h"

namespace kiravo {
namespace {

std::vector<std::unique_ptr<MidiOutputBackend>> Recording(RecordingBackend*& recorder) {
  auto backend = std::make_unique<RecordingBackend>();
  recorder = backend.get();
  std::vector<std::unique_ptr<MidiOutputBackend>> backends;
  backends.push_back(std::move(backend));
  return backends;
}

ChordOwner Passed(int inputChannel, int note) {
  return {PlaySource::PassThrough, static_cast<int16_t>(inputChannel << 7 | note)};
}

// One message of a seeded flood from sixteen input channels onto the board's channel 0: mostly
// note-ons and note-offs, now and then the pedal.
struct Flood {
  std::mt19937 random{19};

  void Next(ChordPlayer& player, MidiHandle port) {
    const int kind = static_cast<int>(random() % 16);
    const int input = static_cast<int>(random() % 16);
    const auto note = static_cast<int16_t>(random() % 128);
    const auto velocity = static_cast<uint8_t>(random() % 128);
    if (kind < 8) {
      player.NoteOn(port, 0, note, velocity, Passed(input, note));
    } else if (kind < 15) {
      player.EndWith(Passed(input, note), NoteOffMessage(0, note, velocity));
    } else {
      player.Sustain(port, 0, velocity);
    }
  }
};

// A player with `before` note-ons of the flood's kind sounding (held, none ended), then one
// passed-on note on a channel of its own: its note-on and its note-off, two input messages.
void BM_NoteOnAndOffAfterNotesSounding(benchmark::State& state) {
  RecordingBackend* recorder = nullptr;
  MidiOutPort port(Recording(recorder));
  port.Open(0);
  ChordPlayer player(port);
  std::mt19937 random(7);
  for (int64_t i = 0; i < state.range(0); ++i) {
    const int input = static_cast<int>(random() % 16);
    const auto note = static_cast<int16_t>(random() % 128);
    player.NoteOn(port.Handle(), 0, note, FullVelocity, Passed(input, note));
  }
  recorder->ClearEvents();
  int16_t note = 0;
  for (auto _ : state) {
    player.NoteOn(port.Handle(), 1, note, FullVelocity, Passed(15, note));
    player.EndWith(Passed(15, note), NoteOffMessage(1, note));
    note = static_cast<int16_t>((note + 1) % 128);
    if (recorder->Events().size() > 100000) recorder->ClearEvents();
  }
  state.counters["per_message"] =
      benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NoteOnAndOffAfterNotesSounding)->Arg(10)->Arg(1000)->Arg(100000);

// The flood itself: after `before` messages of it, the next thousand.
void BM_FloodAfterMessages(benchmark::State& state) {
  constexpr int Measured = 1000;
  double sent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RecordingBackend* recorder = nullptr;
    MidiOutPort port(Recording(recorder));
    port.Open(0);
    {
      ChordPlayer player(port);
      Flood flood;
      for (int64_t i = 0; i < state.range(0); ++i) flood.Next(player, port.Handle());
      recorder->ClearEvents();
      state.ResumeTiming();
      for (int i = 0; i < Measured; ++i) flood.Next(player, port.Handle());
      state.PauseTiming();
      sent += static_cast<double>(recorder->Events().size());
    }
    state.ResumeTiming();
  }
  state.counters["per_message"] =
      benchmark::Counter(Measured * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // How many messages went out for each that came in.
  state.counters["sent_each"] = sent / (Measured * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FloodAfterMessages)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(5);

}  // namespace
}  // namespace kiravo

BENCHMARK_MAIN();
