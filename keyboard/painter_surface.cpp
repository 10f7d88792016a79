/*
 * Turns copies and outlines into QPainter calls. The constructor switches the painter to source
 * mode and the destructor switches it back, so the painter must outlive the surface. A copy is
 * clipped, then drawn from a cached QImage if its source is one of the three keyboard images, or
 * from a temporary conversion otherwise.
 */
#include "keyboard/painter_surface.h"

#include <array>
#include <climits>
#include <utility>

#include "keyboard/copy_clip.h"
#include "keyboard/keyboard_images.h"
#include "keyboard/qimage_conversion.h"

namespace kiravo {
namespace {

// The keyboard images live as long as the process, so each is converted once; any other image
// is converted for the one copy.
const QImage* CachedQImage(const RgbImage& image) {
  // The first call builds and converts all three images, whichever one was asked for.
  static const std::array<std::pair<const RgbImage*, QImage>, 3> cache = {{
      {&PlainImage(), ToQImage(PlainImage())},
      {&WhiteMarkedImage(), ToQImage(WhiteMarkedImage())},
      {&BlackMarkedImage(), ToQImage(BlackMarkedImage())},
  }};
  for (const auto& [source, converted] : cache) {
    // Matched by address, not content: a copy of PlainImage() is converted afresh.
    if (source == &image) return &converted;
  }
  return nullptr;
}

QColor ToQColor(Rgb colour) { return QColor(colour.r, colour.g, colour.b); }

}  // namespace

// The old mode is read before the body replaces it.
PainterSurface::PainterSurface(QPainter& painter)
    : painter_(painter), previousMode_(painter.compositionMode()) {
  painter_.setCompositionMode(QPainter::CompositionMode_Source);
}

PainterSurface::~PainterSurface() { painter_.setCompositionMode(previousMode_); }

void PainterSurface::CopyRect(const RgbImage& source, int sx, int sy, int w, int h, int dx,
                              int dy) {
  // Only the source is clipped here; the painter clips to its device.
  const auto region =
      ClipCopy({sx, sy, w, h, dx, dy}, source.Width(), source.Height(), INT_MAX, INT_MAX);
  if (!region) return;
  const QRect part(region->sx, region->sy, region->w, region->h);
  const QPoint at(region->dx, region->dy);
  if (const QImage* cached = CachedQImage(source)) {
    painter_.drawImage(at, *cached, part);
  } else {
    painter_.drawImage(at, ToQImage(source), part);
  }
}

void PainterSurface::FrameRect(const Rect& rect, Rgb colour) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  const QColor fill = ToQColor(colour);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // The strips overlap at the corners, which is harmless as source mode just writes the same
  // colour again.
  painter_.fillRect(QRect(rect.left, rect.top, width, 1), fill);
  painter_.fillRect(QRect(rect.left, rect.bottom - 1, width, 1), fill);
  painter_.fillRect(QRect(rect.left, rect.top, 1, height), fill);
  painter_.fillRect(QRect(rect.right - 1, rect.top, 1, height), fill);
}

}  // namespace kiravo
