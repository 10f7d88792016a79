// A strummed chord: which of its note-ons are due at a given time, on a clock the caller passes in.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kiravo {

// The items of the "Anschlag" preference, in this order.
enum class StrumStyle : uint8_t {
  Together,  // zusammen: every note-on at once, in the chord's own order
  Up,        // aufwärts: lowest note first
  Down,      // abwärts: highest note first
};
inline constexpr std::array<std::string_view, 3> StrumStyleItems = {"zusammen", "aufwärts",
                                                                    "abwärts"};
static_assert(StrumStyleItems.size() == static_cast<std::size_t>(StrumStyle::Down) + 1);

inline constexpr std::chrono::milliseconds DefaultStrumGap{30};
inline constexpr std::chrono::milliseconds LongestStrumGap{100};

// The notes in the order a strum of this style starts them: the chord's own order together, rising
// up, falling down; repeated notes keep their order.
std::vector<int16_t> StrumOrder(std::span<const int16_t> notes, StrumStyle style);
// The gap between two strummed note-ons: none together, else the gap taken into 0..100 ms.
std::chrono::milliseconds StrumGap(StrumStyle style, std::chrono::milliseconds gap);

// One press of a chord panel. Note i (in strum order) is due `gap` * i after the start; together
// they are all due at the start. The caller sends what TakeDue hands out and, on the release, ends
// every note it started (the chord player's ReleaseAll) and calls Release, after which nothing more
// is due. A late call hands out every note whose time has passed, in order, so nothing is skipped.
class Strum {
 public:
  using Clock = std::chrono::steady_clock;

  // A gap outside 0..100 ms is taken as the nearer end.
  Strum(std::span<const int16_t> notes, StrumStyle style, std::chrono::milliseconds gap,
        Clock::time_point start);

  // The notes due by `now` that were not handed out before, in strum order.
  std::vector<int16_t> TakeDue(Clock::time_point now);
  // When the next note is due; none once every note was handed out or after the release.
  std::optional<Clock::time_point> NextDue() const;
  void Release() { released_ = true; }
  bool Finished() const { return released_ || next_ == notes_.size(); }

 private:
  std::vector<int16_t> notes_;  // in strum order
  std::chrono::milliseconds gap_;
  Clock::time_point start_;
  std::size_t next_ = 0;  // the first note not handed out
  bool released_ = false;
};

}  // namespace kiravo
