// The form's picture: one form-sized image that the refresh draws every keyboard panel into.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <optional>
#include <vector>

#include "keyboard/drawing_surface.h"
#include "keyboard/painter_surface.h"

class QWidget;

namespace kiravo {

// The panels show their own rectangles of the picture, so a repaint never recomputes anything.
class FormCanvas {
 public:
  FormCanvas(QSize size, QColor ground);
  FormCanvas(const FormCanvas&) = delete;
  FormCanvas& operator=(const FormCanvas&) = delete;

  const QImage& Picture() const { return picture_; }

  // A panel shows the black frame of an empty static until the first refresh draws it, and is
  // repainted after every drawing. It must be a direct child of the form the picture covers.
  void AddPanel(QWidget& panel);

  // The surface of one refresh; while it is open, Begin hands out the same one again.
  DrawingSurface* Begin();
  // A panel drawn anew in this drawing.
  void Drawn(QWidget& panel);
  // Closes the surface and repaints the panels drawn anew; nothing when none is open.
  void End();

 private:
  QImage picture_;
  QPainter painter_;
  std::optional<PainterSurface> surface_;
  std::vector<QWidget*> panels_;
  std::vector<QWidget*> drawn_;
};

}  // namespace kiravo
