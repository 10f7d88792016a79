#include "shell/form/back_arrow.h"

#include <QMouseEvent>

namespace kiravo {

BackArrow::BackArrow(const QPixmap& arrow, QWidget* form) : QLabel(form) {
  setPixmap(arrow);
  setFixedSize(arrow.size());
}

// Like the panels, the arrow acts on the press; each press of a quick double click goes back once.
void BackArrow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QLabel::mousePressEvent(event);
  emit clicked();
}

}  // namespace kiravo
