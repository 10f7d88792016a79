// The form's widget style: Fusion on every desktop, with drop-down arrows narrow enough for the
// template's smallest lists.
#pragma once

#include <QProxyStyle>

namespace kiravo {

// The template places its controls for narrow frames and drop-down arrows; a desktop theme with
// larger ones would cut their texts, so the form keeps one style of its own.
class FormStyle : public QProxyStyle {
  Q_OBJECT

 public:
  FormStyle();

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl subControl, const QWidget* widget) const override;

  // The one instance, owned by the application; a QApplication must exist.
  static FormStyle& shared();
};

}  // namespace kiravo
