/*
 * Holds pixels in memory and carries out copies and outlines on them, cutting both to the buffer's
 * bounds first. A copy goes through ClipCopy and then moves one run per row; an outline becomes
 * four thin strips for FillClipped. The clipping has to come first because row pointers and Set
 * index the pixel vector directly.
 */
#include "keyboard/buffer_surface.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "keyboard/copy_clip.h"

namespace kiravo {
namespace {

// Right and bottom are exclusive. With left = -1 and right = 0 the range is empty, so an outline
// column outside the buffer vanishes instead of sliding to column 0.
void FillClipped(RgbImage& image, int64_t left, int64_t top, int64_t right, int64_t bottom,
                 Rgb colour) {
  const int64_t x0 = std::max<int64_t>(left, 0);
  const int64_t y0 = std::max<int64_t>(top, 0);
  const int64_t x1 = std::min<int64_t>(right, image.Width());
  const int64_t y1 = std::min<int64_t>(bottom, image.Height());
  for (int64_t y = y0; y < y1; ++y) {
    for (int64_t x = x0; x < x1; ++x) image.Set(static_cast<int>(x), static_cast<int>(y), colour);
  }
}

}  // namespace

BufferSurface::BufferSurface(int width, int height, Rgb fill) : image_(width, height, fill) {}

BufferSurface::BufferSurface(RgbImage image) : image_(std::move(image)) {}

void BufferSurface::CopyRect(const RgbImage& source, int sx, int sy, int w, int h, int dx, int dy) {
  const auto region = ClipCopy({sx, sy, w, h, dx, dy}, source.Width(), source.Height(),
                               image_.Width(), image_.Height());
  if (!region) return;
  for (int row = 0; row < region->h; ++row) {
    const Rgb* from = source.RowFrom(region->sx, region->sy + row);
    std::copy(from, from + region->w, image_.RowFrom(region->dx, region->dy + row));
  }
}

void BufferSurface::FrameRect(const Rect& rect, Rgb colour) {
  // Without this, an inverted rect would still paint some of its strips.
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  const int64_t left = rect.left;
  const int64_t top = rect.top;
  const int64_t right = rect.right;
  const int64_t bottom = rect.bottom;
  FillClipped(image_, left, top, right, top + 1, colour);
  FillClipped(image_, left, bottom - 1, right, bottom, colour);
  FillClipped(image_, left, top, left + 1, bottom, colour);
  FillClipped(image_, right - 1, top, right, bottom, colour);
}

}  // namespace kiravo
