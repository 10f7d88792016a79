// The light around a sounding chord panel: a thick frame in the highlight colour, dark-edged,
// drawn in the form's margin around the panel, so the picture's own pixels stay as they are.
#pragma once

#include <QWidget>

namespace kiravo {

class PanelLight : public QWidget {
  Q_OBJECT

 public:
  // Lies around `panel` on the form; hidden until lit; takes no input.
  explicit PanelLight(QWidget& panel);

  static constexpr int Width = 3;  // pixels of the frame on each side of the panel

  void setLit(bool lit) { setVisible(lit); }
  bool isLit() const { return isVisible(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kiravo
