#include "shell/chord_panel_widget.h"

#include <QMouseEvent>

namespace kiravo {

ChordPanelWidget::ChordPanelWidget(const QImage& formPicture, const QCursor& hand,
                                   const QCursor& pressing, QWidget* form)
    : KeyboardPanel(formPicture, form), hand_(hand), pressing_(pressing) {
  setCursor(hand_);
  setMouseTracking(true);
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
