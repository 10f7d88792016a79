// A drawing surface over a QPainter, for putting keyboard pictures onto a Qt paint device.
#pragma once

#include <QPainter>

#include "keyboard/drawing_surface.h"

namespace kiravo {

// Draws with CompositionMode_Source, so every copy and outline replaces the pixels beneath it;
// the painter's previous mode comes back when the surface goes.
class PainterSurface : public DrawingSurface {
 public:
  explicit PainterSurface(QPainter& painter);
  ~PainterSurface() override;
  PainterSurface(const PainterSurface&) = delete;
  PainterSurface& operator=(const PainterSurface&) = delete;

  void CopyRect(const RgbImage& source, int sx, int sy, int w, int h, int dx, int dy) override;
  void FrameRect(const Rect& rect, Rgb colour) override;

 private:
  QPainter& painter_;
  QPainter::CompositionMode previousMode_;
};

}  // namespace kiravo
