/*
 * Runs callbacks at once or, while holding, queues presses and releases in one list that Ready
 * plays front to back.
 */
#include "shell/form/held_presses.h"

#include <utility>

namespace kiravo {

void HeldPresses::Press(std::function<void()> play) {
  if (!holding_) {
    play();
    return;
  }
  if (presses_ >= MostHeld) return;
  ++presses_;
  waiting_.push_back(std::move(play));
}

void HeldPresses::Release(std::function<void()> end) {
  if (!holding_) {
    end();
    return;
  }
  waiting_.push_back(std::move(end));
}

void HeldPresses::Ready() {
  if (!holding_) return;
  holding_ = false;
  presses_ = 0;
  // The list is detached before the first step runs, so a step that presses again cannot disturb
  // the loop.
  for (std::function<void()>& step : std::exchange(waiting_, {})) step();
}

}  // namespace kiravo
