// A plugin host for tests: blocks of MIDI in, MIDI out, parameters by symbol, state as text, and
// a transport in 4/4.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/live_core.h"

namespace kiravo {

// The host's transport: whether it rolls, its tempo, and the beat (since bar 1 beat 1) it stood
// on when it was set; while it rolls it moves on with the blocks.
class TestTransport {
 public:
  static constexpr double SampleRate = 48000.0;

  void Set(bool rolling, double bpm, double beat) {
    rolling_ = rolling;
    bpm_ = bpm;
    startBeat_ = beat;
    framesSince_ = 0;
    set_ = true;
    changed_ = true;
  }
  bool IsSet() const { return set_; }
  bool Rolling() const { return rolling_; }
  double Bpm() const { return bpm_; }
  // At the next block's first frame.
  double Beat() const {
    return startBeat_ + static_cast<double>(framesSince_) * bpm_ / (60.0 * SampleRate);
  }
  // The song's frame at that beat, at a steady tempo from bar 1 on.
  int64_t Frame() const {
    return static_cast<int64_t>(startBeat_ * 60.0 * SampleRate / bpm_ + 0.5) +
           static_cast<int64_t>(framesSince_);
  }
  // Since the last block: set anew (a start, a stop, a relocation).
  bool Changed() const { return changed_; }
  void Advance(uint32_t frames) {
    if (rolling_) framesSince_ += frames;
    changed_ = false;
  }

 private:
  bool set_ = false;
  bool rolling_ = false;
  bool changed_ = false;
  double bpm_ = 120;
  double startBeat_ = 0;
  uint64_t framesSince_ = 0;
};

class TestPluginHost {
 public:
  virtual ~TestPluginHost() = default;
  virtual void Set(const std::string& symbol, float value) = 0;
  virtual float Get(const std::string& symbol) = 0;
  // The parameters' symbols in the order the format numbers them.
  virtual std::vector<std::string> Symbols() = 0;
  // One block: the events in, what the plugin sent out.
  virtual std::vector<LiveEvent> Run(const std::vector<LiveEvent>& input, uint32_t frames) = 0;
  // The plugin's state saved, and a fresh instance restored from it.
  virtual std::string SaveState() = 0;
  virtual void RestoreState(const std::string& boardText) = 0;
  virtual void Deactivate() = 0;
  virtual void Activate() = 0;
  // The transport from the next block on. Unset, the host tells the plugin no time at all.
  TestTransport& Transport() { return transport_; }
  // Whether the host tells its position with every block, or (as some LV2 hosts do) only when
  // the transport was set anew.
  void SetPositionEveryBlock(bool everyBlock) { positionEveryBlock_ = everyBlock; }

 protected:
  TestTransport transport_;
  bool positionEveryBlock_ = true;
};

}  // namespace kiravo
