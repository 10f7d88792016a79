#include "shell/link.h"

#include <QMouseEvent>

namespace kiravo {

Link::Link(const QImage& formPicture, const QCursor& hand, const QCursor& pressing, QWidget* form)
    : KeyboardPanel(formPicture, form), hand_(hand), pressing_(pressing) {
  setCursor(hand_);
  setMouseTracking(true);
}

void Link::buttonUpOver() {
  if (releaseOnButtonUp_ != 0) emit released();
}

void Link::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return KeyboardPanel::mousePressEvent(event);
  press();
}

// The second press of a double click plays too: a chord struck twice quickly sounds twice.
void Link::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return KeyboardPanel::mouseDoubleClickEvent(event);
  press();
}

void Link::mouseMoveEvent(QMouseEvent* event) {
  showHand();
  KeyboardPanel::mouseMoveEvent(event);
}

// Qt hands the release to the pressed panel wherever the pointer is; only a release over one of
// the chord panels switches the notes off.
void Link::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return KeyboardPanel::mouseReleaseEvent(event);
  showHand();
  if (Link* over = linkAt(event->globalPosition().toPoint())) over->buttonUpOver();
}

void Link::press() {
  emit pressed();
  setCursor(pressing_);
  pressingShown_ = true;
}

void Link::showHand() {
  if (!pressingShown_) return;
  setCursor(hand_);
  pressingShown_ = false;
}

Link* Link::linkAt(const QPoint& globalPosition) const {
  const QWidget* form = parentWidget();
  if (form == nullptr) return nullptr;
  return qobject_cast<Link*>(form->childAt(form->mapFromGlobal(globalPosition)));
}

}  // namespace kiravo
