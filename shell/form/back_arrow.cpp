#include "shell/form/back_arrow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace kiravo {

BackArrow::BackArrow(const QPixmap& arrow, QWidget* form) : QLabel(form) {
  setPixmap(arrow);
  setFixedSize(arrow.size());
  setFocusPolicy(Qt::TabFocus);
}

void BackArrow::keyPressEvent(QKeyEvent* event) {
  const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                     event->key() == Qt::Key_Enter;
  if (!press || event->isAutoRepeat()) return QLabel::keyPressEvent(event);
  emit clicked();
}

// Unfocused the arrow shows its picture alone; focused, a dotted ring around it.
void BackArrow::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  QPen pen(palette().color(QPalette::Active, QPalette::Highlight));
  pen.setStyle(Qt::DotLine);
  painter.setPen(pen);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void BackArrow::focusInEvent(QFocusEvent* event) {
  QLabel::focusInEvent(event);
  update();
}

void BackArrow::focusOutEvent(QFocusEvent* event) {
  QLabel::focusOutEvent(event);
  update();
}

// Like the panels, the arrow acts on the press; each press of a quick double click goes back once.
void BackArrow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QLabel::mousePressEvent(event);
  emit clicked();
}

}  // namespace kiravo
