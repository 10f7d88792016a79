// The progression the plugin plays: the state's steps in a fixed table, handed to the audio thread
// without a lock, and their chords worked out there from the live chord table on the board the
// parameters set, with no allocation.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "board/board_value.h"
#include "board/live_chords.h"
#include "board/live_core.h"
#include "board/progression.h"
#include "harmony/function_variants.h"
#include "midi/step_sequencer.h"

namespace kiravo {

// One step: the chord slot (the trigger order, 0..6), the variant its panel plays, its beats.
struct PluginStep {
  uint8_t slot = 0;
  FunctionVariant variant = FunctionVariant::Plain;
  uint16_t beats = DefaultStepBeats;
  friend bool operator==(const PluginStep&, const PluginStep&) = default;
};

struct PluginProgression {
  std::array<PluginStep, MaxProgressionSteps> steps{};
  uint8_t count = 0;
  int tempo = DefaultProgressionTempo;
  bool loop = false;
  friend bool operator==(const PluginProgression&, const PluginProgression&) = default;
};

// The steps that name a chord panel, in order, lengths inside 1..16.
PluginProgression PluginProgressionOf(const Progression& progression);

// What the steps play with these settings: each step's panel on the board with the step's variant,
// after the step before, as the board's computation plays the progression, struck as the strum
// strikes a press.
SequencerSteps PluginSequencerSteps(const LiveChordTable& table, const LiveSettings& settings,
                                    const PluginProgression& progression);

// One thread publishes (the host's main thread), one takes (the audio thread): a triple buffer
// swapped atomically.
class ProgressionHandOver {
 public:
  void Publish(const PluginProgression& progression);
  // True with the progression published last when one came since the last Take.
  bool Take(PluginProgression& progression);

 private:
  static constexpr uint8_t Fresh = 4;
  std::array<PluginProgression, 3> slots_{};
  uint8_t back_ = 0;
  uint8_t front_ = 1;
  std::atomic<uint8_t> middle_{2};
};

}  // namespace kiravo
