#include "shell/form/chord_panel_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace kiravo {

namespace {

// The focus ring lies inside the red frame's two rings, two pixels wide.
constexpr int FocusRingInset = 3;
constexpr int FocusRingWidth = 2;

}  // namespace

ChordPanelWidget::ChordPanelWidget(const QImage& formPicture, const QCursor& hand,
                                   const QCursor& pressing, QWidget* form)
    : KeyboardPanel(formPicture, form), hand_(hand), pressing_(pressing) {
  setCursor(hand_);
  setMouseTracking(true);
  // Tab reaches the panel; a click plays without taking the focus from where it is.
  setFocusPolicy(Qt::TabFocus);
  assistantPress_.setSingleShot(true);
  assistantPress_.setInterval(1000);
  connect(&assistantPress_, &QTimer::timeout, this, &ChordPanelWidget::keyReleased);
}

// Unfocused and unheard the panel shows the picture alone, pixel for pixel.
void ChordPanelWidget::paintEvent(QPaintEvent* event) {
  KeyboardPanel::paintEvent(event);
  if (!hasFocus() && !heard_) return;
  QPainter painter(this);
  if (heard_) {
    // The outermost ring, outside the red frame's two.
    painter.setPen(palette().color(QPalette::Active, QPalette::Highlight));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  if (!hasFocus()) return;
  const QColor ring = palette().color(QPalette::Active, QPalette::Highlight);
  for (int i = 0; i < FocusRingWidth; ++i) {
    const int inset = FocusRingInset + i;
    painter.setPen(ring);
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
  }
}

void ChordPanelWidget::setHeard(bool heard) {
  if (heard == heard_) return;
  heard_ = heard;
  update();
}

void ChordPanelWidget::keyPressEvent(QKeyEvent* event) {
  const bool menuKey = event->key() == Qt::Key_Menu ||
                       (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
  if (menuKey) {
    emit menuKeyPressed();
    return;
  }
  if (event->key() != Qt::Key_Space || (event->modifiers() & ~Qt::KeypadModifier)) {
    return KeyboardPanel::keyPressEvent(event);
  }
  if (!event->isAutoRepeat() && !spaceHeld_) {
    spaceHeld_ = true;
    emit keyPressed();
  }
}

void ChordPanelWidget::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Space) return KeyboardPanel::keyReleaseEvent(event);
  if (event->isAutoRepeat() || !spaceHeld_) return;
  spaceHeld_ = false;
  emit keyReleased();
}

void ChordPanelWidget::pressForAWhile() {
  // A second chord of the same press ends the first: one release for both.
  if (assistantPress_.isActive()) return;
  emit keyPressed();
  assistantPress_.start();
}

void ChordPanelWidget::focusInEvent(QFocusEvent* event) {
  KeyboardPanel::focusInEvent(event);
  update();
}

// The Space key's release goes to whatever has the focus next.
void ChordPanelWidget::focusOutEvent(QFocusEvent* event) {
  KeyboardPanel::focusOutEvent(event);
  update();
  if (spaceHeld_) {
    spaceHeld_ = false;
    emit keyReleased();
  }
}

void ChordPanelWidget::buttonUpOver() {
  if (releaseOnButtonUp_ != 0) emit released();
}

void ChordPanelWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return KeyboardPanel::mousePressEvent(event);
  press();
}

// The second press of a double click plays too: a chord struck twice quickly sounds twice.
void ChordPanelWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return KeyboardPanel::mouseDoubleClickEvent(event);
  press();
}

void ChordPanelWidget::mouseMoveEvent(QMouseEvent* event) {
  showHand();
  KeyboardPanel::mouseMoveEvent(event);
}

// Qt hands the release to the pressed panel wherever the pointer is; only a release over one of
// the chord panels switches the notes off.
void ChordPanelWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return KeyboardPanel::mouseReleaseEvent(event);
  showHand();
  if (ChordPanelWidget* over = panelAt(event->globalPosition().toPoint())) over->buttonUpOver();
}

void ChordPanelWidget::press() {
  emit pressed();
  setCursor(pressing_);
  pressingShown_ = true;
}

void ChordPanelWidget::showHand() {
  if (!pressingShown_) return;
  setCursor(hand_);
  pressingShown_ = false;
}

ChordPanelWidget* ChordPanelWidget::panelAt(const QPoint& globalPosition) const {
  const QWidget* form = parentWidget();
  if (form == nullptr) return nullptr;
  return qobject_cast<ChordPanelWidget*>(form->childAt(form->mapFromGlobal(globalPosition)));
}

}  // namespace kiravo
