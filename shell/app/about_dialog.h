// The About box: one picture with the version, the maker and the author; any click closes it.
#pragma once

#include <QDialog>
#include <QImage>
#include <QSize>

namespace kiravo {

// The face of the About box, 480 x 200: keys at the left, the name, version, maker and author.
QImage AboutPicture();
inline constexpr QSize AboutPictureSize{480, 200};
// The box itself is 320 x 124 dialog units.
inline constexpr QSize AboutBoxSize{480, 202};

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kiravo
