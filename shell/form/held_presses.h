// Presses that come before the MIDI output is ready (the window shows first): held in their order
// and played, with their releases, as soon as it is.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace kiravo {

class HeldPresses {
 public:
  // Beyond this many, a press while holding is dropped; a release never is, so that nothing a
  // held press starts is left sounding.
  static constexpr std::size_t MostHeld = 512;

  // From now until Ready, presses and releases wait.
  void HoldUntilReady() { holding_ = true; }
  bool Holding() const { return holding_; }
  // A press plays at once, or waits its turn while holding.
  void Press(std::function<void()> play);
  // A release ends at once, or waits its turn behind the presses it ends.
  void Release(std::function<void()> end);
  // The output is ready: what waited plays now, in order; everything after plays at once.
  void Ready();

 private:
  bool holding_ = false;
  std::size_t presses_ = 0;  // presses among what waits
  std::vector<std::function<void()>> waiting_;
};

}  // namespace kiravo
