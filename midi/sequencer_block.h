// A block's progression events held back until the live player's events of the same block meet
// them, so that both leave in one stream in frame order: each of the player's writes first lets
// out the progression's events due by its frame. A fixed table, for a process callback.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "midi/step_sequencer.h"

namespace kiravo {

class SequencerBlock final : public SequencerOutput {
 public:
  static constexpr std::size_t Capacity = 512;

  // Where the held events go; the target must outlive the block.
  explicit SequencerBlock(SequencerOutput& target) : target_(target) {}

  // Held; never dropped: past the table's end an event goes out at once.
  void Send(uint32_t frame, const ShortMessage& message) override {
    if (count_ == events_.size()) {
      target_.Send(frame, message);
      return;
    }
    events_[count_++] = {frame, message};
  }
  // A new block: nothing held.
  void Clear() { count_ = next_ = 0; }
  // The held events up to and at `frame` go out.
  void WriteUntil(uint32_t frame) {
    for (; next_ < count_ && events_[next_].frame <= frame; ++next_) {
      target_.Send(events_[next_].frame, events_[next_].message);
    }
  }
  void WriteRest() {
    for (; next_ < count_; ++next_) target_.Send(events_[next_].frame, events_[next_].message);
  }

 private:
  struct Held {
    uint32_t frame = 0;
    ShortMessage message;
  };
  SequencerOutput& target_;
  std::array<Held, Capacity> events_{};
  std::size_t count_ = 0;
  std::size_t next_ = 0;
};

}  // namespace kiravo
