// A back arrow of the form: the green arrow beside a modulation button, clickable.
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
};

}  // namespace kiravo
