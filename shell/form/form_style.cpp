/*
 * Wraps Fusion in a proxy that recomputes two parts of a closed, non-editable drop-down list, the
 * arrow and the text field, and hands other requests on to Fusion. The form takes its style from
 * shared(), which creates it on first use.
 */
#include "shell/form/form_style.h"

#include <QApplication>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

namespace kiravo {

namespace {

// A drop-down button as wide as a scroll bar, about 16 pixels, leaves the narrowest lists room.
constexpr int ComboArrowWidth = 15;
constexpr int ComboFrameWidth = 2;

}  // namespace

FormStyle::FormStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QRect FormStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                SubControl subControl, const QWidget* widget) const {
  const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
  if (control != CC_ComboBox || combo == nullptr || combo->editable) {
    return QProxyStyle::subControlRect(control, option, subControl, widget);
  }
  const QRect& r = combo->rect;
  switch (subControl) {
    case SC_ComboBoxArrow:
      return visualRect(
          combo->direction, r,
          QRect(r.right() - ComboArrowWidth + 1, r.top(), ComboArrowWidth, r.height()));
    case SC_ComboBoxEditField:
      // A list 60 wide and 21 high at the origin gives the arrow x 45 to 59 and the text x 2 to
      // 42, y 2 to 18; visualRect mirrors both for right-to-left layouts.
      return visualRect(combo->direction, r,
                        QRect(r.left() + ComboFrameWidth, r.top() + ComboFrameWidth,
                              r.width() - ComboArrowWidth - 2 * ComboFrameWidth,
                              r.height() - 2 * ComboFrameWidth));
    default:
      return QProxyStyle::subControlRect(control, option, subControl, widget);
  }
}

FormStyle& FormStyle::shared() {
  static QPointer<FormStyle> shared;
  // The application deletes the style as its child, which nulls this pointer, so a later call
  // builds a new style instead of returning a dead one.
  if (shared.isNull()) {
    shared = new FormStyle;
    shared->setParent(QCoreApplication::instance());
  }
  return *shared;
}

}  // namespace kiravo
