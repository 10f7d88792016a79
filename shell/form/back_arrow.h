// A back arrow of the form: the green arrow beside a modulation button, clickable, and reached
// with Tab: Space or Enter goes back as a click does.
#pragma once

#include <QLabel>
#include <QPixmap>

namespace kiravo {

class BackArrow : public QLabel {
  Q_OBJECT

 public:
  BackArrow(const QPixmap& arrow, QWidget* form);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace kiravo
