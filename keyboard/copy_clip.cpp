/*
 * Cuts the two axes of a copy separately, each to the steps valid in both source and destination,
 * and joins the results only if both axes keep something.
 */
#include "keyboard/copy_clip.h"

#include <algorithm>
#include <cstdint>

namespace kiravo {
namespace {

struct Span {
  int source = 0;
  int dest = 0;
  int length = 0;
};

// Wide arithmetic, so that coordinates near the limits of int cannot overflow.
std::optional<Span> ClipSpan(int source, int dest, int length, int sourceSize, int destSize) {
  const int64_t s = source;
  const int64_t d = dest;
  // Steps are counted from the start of the copy: source -2, dest 5, length 10 and sizes 20 and 12
  // give first 2 and last 7, hence the span {0, 7, 5}.
  const int64_t first = std::max({int64_t{0}, -s, -d});
  const int64_t last = std::min({int64_t{length}, sourceSize - s, destSize - d});
  // A zero or negative length ends here too.
  if (last <= first) return std::nullopt;
  return Span{static_cast<int>(s + first), static_cast<int>(d + first),
              static_cast<int>(last - first)};
}

}  // namespace

std::optional<CopyRegion> ClipCopy(const CopyRegion& copy, int sourceW, int sourceH, int destW,
                                   int destH) {
  const auto across = ClipSpan(copy.sx, copy.dx, copy.w, sourceW, destW);
  const auto down = ClipSpan(copy.sy, copy.dy, copy.h, sourceH, destH);
  if (!across || !down) return std::nullopt;
  return CopyRegion{across->source, down->source, across->length,
                    down->length,   across->dest, down->dest};
}

}  // namespace kiravo
