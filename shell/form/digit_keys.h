// The digit keys 1 to 7 in the form's window, which play the chord panels, and the end of their
// chords when the window loses the keyboard.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QKeyEvent;

namespace kiravo {

class HeldPresses;
class LivePlayer;

// Watches the application's key events: a digit typed into any control of the form's window plays
// before the control sees it (so a selector's type-ahead never gets it); one with Ctrl, Alt or Meta
// held stays a shortcut, and one typed into an open drop-down list, a menu or a dialog, which are
// windows of their own, stays theirs. A key-up ends its chord wherever it goes. Keys before the
// MIDI output is ready wait in the held presses.
class DigitKeys final : public QObject {
  Q_OBJECT

 public:
  DigitKeys(QWidget& form, LivePlayer& live, HeldPresses& presses);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool inFormWindow(QObject* watched) const;
  bool keyDown(QObject* watched, const QKeyEvent& key);
  bool keyUp(QObject* watched, const QKeyEvent& key);

  QPointer<QWidget> form_;
  LivePlayer& live_;
  HeldPresses& presses_;
};

// The digit of a key of the top row or the keypad; -1 for any other key.
int DigitOfKey(int key);

}  // namespace kiravo
