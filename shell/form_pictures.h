// The form's pictures from the resources: the two hand cursors of the chord panels and the back
// arrow.
#pragma once

#include <QCursor>
#include <QPixmap>

namespace kiravo {

// Loaded once per form; a QApplication must exist.
struct FormPictures {
  QCursor hand;       // cursor 141: hovering over a chord panel, and after a release
  QCursor pressing;   // cursor 142: after a press, until the pointer moves or the button goes up
  QPixmap backArrow;  // bitmap 159, 16 x 15

  static FormPictures Load();
};

}  // namespace kiravo
