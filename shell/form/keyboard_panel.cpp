#include "shell/form/keyboard_panel.h"

#include <QPainter>

namespace kiravo {

KeyboardPanel::KeyboardPanel(const QImage& formPicture, QWidget* form)
    : QWidget(form), formPicture_(formPicture) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void KeyboardPanel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // On a HiDPI screen the pixels grow as blocks; a smoothed keyboard would blur its marks.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(rect(), formPicture_, geometry());
}

}  // namespace kiravo
