// The widget of the seven chord panels, which play while the left button, or Space with the focus
// on them, is held.
#pragma once

#include <QCursor>
#include <QTimer>
#include <cstdint>

#include "shell/form/keyboard_panel.h"

namespace kiravo {

class ChordPanelWidget : public KeyboardPanel {
  Q_OBJECT

 public:
  ChordPanelWidget(const QImage& formPicture, const QCursor& hand, const QCursor& pressing,
                   QWidget* form);

  int16_t releaseOnButtonUp() const { return releaseOnButtonUp_; }
  void setReleaseOnButtonUp(int16_t flag) { releaseOnButtonUp_ = flag; }

  // The chord heard at the MIDI input is this panel's: framed as while it plays, nothing played.
  void setHeard(bool heard);
  bool isHeard() const { return heard_; }

  // The left button went up with the pointer over this panel, whichever panel it went down on.
  void buttonUpOver();
  // An assistive tool's Press: the chord sounds for a second, as a short press would.
  void pressForAWhile();

 signals:
  void pressed();   // play the panel's chord now
  void released();  // switch every sounding note off
  // Space went down on the focused panel, and up again or the focus left: the panel's own chord.
  void keyPressed();
  void keyReleased();
  // Shift+F10 or the Menu key on the focused panel: its menu, at the panel.
  void menuKeyPressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void press();
  void showHand();
  // The chord panel beside this one on the form under a point of the screen, or null.
  ChordPanelWidget* panelAt(const QPoint& globalPosition) const;

  QCursor hand_;
  QCursor pressing_;
  int16_t releaseOnButtonUp_ = 0;
  bool pressingShown_ = false;
  bool spaceHeld_ = false;
  QTimer assistantPress_;
  bool heard_ = false;
};

}  // namespace kiravo
