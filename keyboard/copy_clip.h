// Clipping of a rectangle copy to the bounds of its source and its destination.
#pragma once

#include <optional>

namespace kiravo {

struct CopyRegion {
  int sx = 0;
  int sy = 0;
  int w = 0;
  int h = 0;
  int dx = 0;
  int dy = 0;
  friend bool operator==(const CopyRegion&, const CopyRegion&) = default;
};

// The part of a copy that reads inside a source of sourceW x sourceH and writes inside a
// destination of destW x destH; none when nothing of it is left.
std::optional<CopyRegion> ClipCopy(const CopyRegion& copy, int sourceW, int sourceH, int destW,
                                   int destH);

}  // namespace kiravo
