// A keyboard panel of the form: shows its own rectangle of the form's picture.
#pragma once

#include <QImage>
#include <QWidget>

namespace kiravo {

// The refresh draws every panel into one form-sized picture; a panel only copies its part of it
// to the screen, so a repaint never recomputes anything. The picture must outlive the panel's
// painting and the panel must be a direct child of the form the picture covers.
class KeyboardPanel : public QWidget {
  Q_OBJECT

 public:
  KeyboardPanel(const QImage& formPicture, QWidget* form);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage& formPicture_;
};

}  // namespace kiravo
