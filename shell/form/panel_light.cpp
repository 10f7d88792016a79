#include "shell/form/panel_light.h"

#include <QPainter>
#include <QRegion>

namespace kiravo {

PanelLight::PanelLight(QWidget& panel) : QWidget(panel.parentWidget()) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Its paint covers every pixel of the mask: showing it needs nothing painted beneath.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(panel.geometry().adjusted(-Width, -Width, Width, Width));
  // Only the frame is the light's: the panel inside keeps its pixels and its presses.
  const QRect outer = rect();
  setMask(QRegion(outer).subtracted(QRegion(outer.adjusted(Width, Width, -Width, -Width))));
  hide();
}

// A dark outer line and a two-pixel bright band: seen by its thickness, not by its colour alone.
void PanelLight::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Active, QPalette::WindowText));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(palette().color(QPalette::Active, QPalette::Highlight));
  for (int inset = 1; inset < Width; ++inset) {
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
  }
}

}  // namespace kiravo
