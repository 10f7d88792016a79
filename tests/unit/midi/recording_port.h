// A port over recording backends whose sweep pauses are noted instead of slept.
#pragma once

#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "midi/midi_out_port.h"
#include "tests/support/recording_backend.h"

namespace kiravo {

class RecordingPort {
 public:
  // One recording backend per list of device names, listed in this order.
  RecordingPort(std::initializer_list<std::vector<std::string>> deviceLists = {{"Recorder"}})
      : port_(Make(deviceLists, recorders_)) {
    port_.SetPause([this](std::chrono::milliseconds pause) {
      pauses_.push_back({SendCount(), pause});
    });
  }

  RecordingPort(const RecordingPort&) = delete;
  RecordingPort& operator=(const RecordingPort&) = delete;

  struct Pause {
    std::size_t afterSends;  // sends recorded by all backends before the pause
    std::chrono::milliseconds duration;
  };

  MidiOutPort& Port() { return port_; }
  RecordingBackend& Recorder(std::size_t index = 0) { return *recorders_.at(index); }
  const std::vector<Pause>& Pauses() const { return pauses_; }

  std::size_t SendCount() const {
    std::size_t count = 0;
    for (const RecordingBackend* recorder : recorders_) count += recorder->SentMessages().size();
    return count;
  }

 private:
  static std::vector<std::unique_ptr<MidiOutputBackend>> Make(
      std::initializer_list<std::vector<std::string>> lists, std::vector<RecordingBackend*>& out) {
    std::vector<std::unique_ptr<MidiOutputBackend>> backends;
    for (const auto& names : lists) {
      auto backend = std::make_unique<RecordingBackend>(names);
      out.push_back(backend.get());
      backends.push_back(std::move(backend));
    }
    return backends;
  }

  std::vector<RecordingBackend*> recorders_;  // owned by port_, declared first
  MidiOutPort port_;
  std::vector<Pause> pauses_;
};

// The thirty messages of the all-off sweep in their order (a reset of a system port sends them
// too).
inline std::vector<ShortMessage> SweepMessages() {
  std::vector<ShortMessage> messages;
  for (int16_t ch = 0; ch < 15; ++ch) {
    messages.push_back({static_cast<uint8_t>(0xB0 + ch), 0x78, 0x00});
    messages.push_back({static_cast<uint8_t>(0xB0 + ch), 0x7B, 0x00});
  }
  return messages;
}

}  // namespace kiravo
