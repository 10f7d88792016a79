// Strum order and timing of one chord press.
#include "midi/strum.h"

#include <algorithm>
#include <functional>

namespace kiravo {

std::vector<int16_t> StrumOrder(std::span<const int16_t> notes, StrumStyle style) {
  std::vector<int16_t> ordered(notes.begin(), notes.end());
  // std::stable_sort keeps repeated notes in their order.
  if (style == StrumStyle::Up) std::stable_sort(ordered.begin(), ordered.end());
  if (style == StrumStyle::Down) std::stable_sort(ordered.begin(), ordered.end(), std::greater<>());
  return ordered;
}

std::chrono::milliseconds StrumGap(StrumStyle style, std::chrono::milliseconds gap) {
  if (style == StrumStyle::Together) return std::chrono::milliseconds{0};
  // A gap of -5 ms becomes 0 and one of 250 ms becomes 100.
  return std::clamp(gap, std::chrono::milliseconds{0}, LongestStrumGap);
}

Strum::Strum(std::span<const int16_t> notes, StrumStyle style, std::chrono::milliseconds gap,
             Clock::time_point start)
    : notes_(StrumOrder(notes, style)), gap_(StrumGap(style, gap)), start_(start) {}

// The first two loop conditions rule out Finished, so NextDue holds a value when it is read. With
// a gap of 30 ms, a first call after 65 ms hands out the notes due at 0, 30 and 60.
std::vector<int16_t> Strum::TakeDue(Clock::time_point now) {
  std::vector<int16_t> due;
  while (!released_ && next_ < notes_.size() && *NextDue() <= now) due.push_back(notes_[next_++]);
  return due;
}

std::optional<Strum::Clock::time_point> Strum::NextDue() const {
  if (Finished()) return std::nullopt;
  // Counted from the start, not from the last call, so a late call does not push the later notes
  // back.
  return start_ + gap_ * static_cast<long>(next_);
}

}  // namespace kiravo
