/*
 * Keeps one painter open on the form's picture from Begin to End and collects the panels drawn
 * meanwhile, so that each gets one update however often it was drawn.
 */
#include "shell/form/form_canvas.h"

#include <QWidget>
#include <algorithm>

namespace kiravo {

FormCanvas::FormCanvas(QSize size, QColor ground) : picture_(size, QImage::Format_RGB32) {
  picture_.fill(ground);
}

void FormCanvas::AddPanel(QWidget& panel) {
  panels_.push_back(&panel);
  QPainter frame(&picture_);
  frame.setPen(Qt::black);
  frame.drawRect(panel.geometry().adjusted(0, 0, -1, -1));
}

DrawingSurface* FormCanvas::Begin() {
  if (surface_) return &*surface_;
  painter_.begin(&picture_);
  return &surface_.emplace(painter_);
}

void FormCanvas::Drawn(QWidget& panel) {
  if (std::find(drawn_.begin(), drawn_.end(), &panel) == drawn_.end()) drawn_.push_back(&panel);
}

void FormCanvas::End() {
  if (!surface_) return;
  // The surface draws through painter_, so it goes before the painter ends.
  surface_.reset();
  painter_.end();
  for (QWidget* panel : drawn_) panel->update();
  drawn_.clear();
}

}  // namespace kiravo
