// The stack of key-list positions left by modulations.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

namespace kiravo {

class KeyHistory {
 public:
  static constexpr std::size_t Capacity = 32768;

  // A full stack drops its oldest entry to make room.
  void push(int position);
  std::optional<int> pop();
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  std::deque<int> entries_;
};

}  // namespace kiravo
