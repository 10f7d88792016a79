// A drawing surface over a plain pixel buffer of its own, for tests and off-screen pictures.
#pragma once

#include "keyboard/drawing_surface.h"
#include "keyboard/rgb_image.h"

namespace kiravo {

// Copies and outlines are clipped to the buffer; nothing is written outside it.
class BufferSurface : public DrawingSurface {
 public:
  BufferSurface(int width, int height, Rgb fill = {});
  explicit BufferSurface(RgbImage image);

  const RgbImage& Image() const { return image_; }

  void CopyRect(const RgbImage& source, int sx, int sy, int w, int h, int dx, int dy) override;
  void FrameRect(const Rect& rect, Rgb colour) override;

 private:
  RgbImage image_;
};

}  // namespace kiravo
