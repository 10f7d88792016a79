// The two raster operations a keyboard picture needs of whatever it is drawn on.
#pragma once

#include "keyboard/rgb_image.h"

namespace kiravo {

// Right and bottom are exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;
  // Copies w x h pixels of source from (sx, sy) to (dx, dy), replacing what was there.
  virtual void CopyRect(const RgbImage& source, int sx, int sy, int w, int h, int dx, int dy) = 0;
  // A one-pixel outline of rect: columns left and right-1, rows top and bottom-1.
  virtual void FrameRect(const Rect& rect, Rgb colour) = 0;
};

}  // namespace kiravo
