/*
 * Filters the whole application's events and turns digit keys into calls on the live player. Calls
 * that start or end a chord are handed to presses_ instead of being made directly. A press must
 * come from the form's window and not from a number field, while a release is acted on wherever it
 * arrives.
 */
#include "shell/form/digit_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "board/live_player.h"
#include "shell/form/held_presses.h"

namespace kiravo {

namespace {

// Shift and the keypad flag are left out, so a digit from the keypad still plays.
constexpr Qt::KeyboardModifiers ShortcutModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool OnKeypad(const QKeyEvent& key) { return key.modifiers().testFlag(Qt::KeypadModifier); }

// A field that takes typed numbers (the progression's tempo and beats) keeps its digits.
bool TakesDigits(const QObject* watched) {
  // The walk starts at the widget itself and goes up through its parents, so a part inside a spin
  // box counts too; it ends at the window.
  for (const QObject* at = watched; at != nullptr; at = at->parent()) {
    if (qobject_cast<const QAbstractSpinBox*>(at) || qobject_cast<const QLineEdit*>(at)) return true;
    if (at->isWidgetType() && static_cast<const QWidget*>(at)->isWindow()) break;
  }
  return false;
}

}  // namespace

// Keypad digits have the same key codes as the top row, so Key_5 gives 5 for both; only the
// modifier tells them apart.
int DigitOfKey(int key) { return key >= Qt::Key_0 && key <= Qt::Key_9 ? key - Qt::Key_0 : -1; }

DigitKeys::DigitKeys(QWidget& form, LivePlayer& live, HeldPresses& presses)
    : QObject(&form), form_(&form), live_(live), presses_(presses) {
  qApp->installEventFilter(this);
}

bool DigitKeys::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      return keyDown(watched, static_cast<const QKeyEvent&>(*event));
    case QEvent::KeyRelease:
      return keyUp(watched, static_cast<const QKeyEvent&>(*event));
    case QEvent::WindowDeactivate:
      // Key-ups now go to another window or to none: no key may be left sounding.
      if (form_ && watched == form_->window()) presses_.Release([this] { live_.ReleaseKeys(); });
      return false;
    case QEvent::ApplicationDeactivate:
      presses_.Release([this] { live_.ReleaseKeys(); });
      return false;
    default:
      return false;
  }
}

bool DigitKeys::inFormWindow(QObject* watched) const {
  // Qt hands a key to the window object before the widget; that object is no QWidget, so the cast
  // fails and the press counts at the widget.
  const auto* widget = qobject_cast<const QWidget*>(watched);
  return form_ && widget && widget->window() == form_->window();
}

bool DigitKeys::keyDown(QObject* watched, const QKeyEvent& key) {
  const int digit = DigitOfKey(key.key());
  if (digit < 0 || (key.modifiers() & ShortcutModifiers) || !inFormWindow(watched) ||
      TakesDigits(watched)) {
    return false;
  }
  // A held key's repeats play nothing, and the control under the focus gets none of them either.
  if (!live_.IsPanelDigit(digit) || key.isAutoRepeat()) return live_.IsPanelDigit(digit);
  // The digit and the keypad flag are captured by value, as the call may run after the event is
  // gone.
  presses_.Press([this, digit, keypad = OnKeypad(key)] { live_.DigitDown(digit, keypad); });
  return true;
}

bool DigitKeys::keyUp(QObject* watched, const QKeyEvent& key) {
  const int digit = DigitOfKey(key.key());
  if (digit < 0 || !live_.IsPanelDigit(digit)) return false;
  // A held key may send repeated releases too; only the real one ends the chord.
  if (!key.isAutoRepeat()) {
    presses_.Release([this, digit, keypad = OnKeypad(key)] { live_.DigitUp(digit, keypad); });
  }
  return inFormWindow(watched);
}

}  // namespace kiravo
