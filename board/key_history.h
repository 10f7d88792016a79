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
  void Push(int position);
  std::optional<int> Pop();
  // The position Pop would give; none when empty.
  std::optional<int> Top() const;
  void Clear() { entries_.clear(); }
  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

 private:
  std::deque<int> entries_;
};

}  // namespace kiravo
