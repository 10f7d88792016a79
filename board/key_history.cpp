// The stack of key-list positions left by modulations.
#include "board/key_history.h"

namespace kiravo {

void KeyHistory::Push(int position) {
  if (entries_.size() >= Capacity) entries_.pop_front();
  entries_.push_back(position);
}

std::optional<int> KeyHistory::Pop() {
  const std::optional<int> top = Top();
  if (top) entries_.pop_back();
  return top;
}

std::optional<int> KeyHistory::Top() const {
  if (entries_.empty()) return std::nullopt;
  return entries_.back();
}

}  // namespace kiravo
