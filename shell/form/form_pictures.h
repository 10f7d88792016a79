// The form's pictures from the resources: the two hand cursors of the chord panels and the back
// arrow.
#pragma once

#include <QCursor>
#include <QPixmap>

namespace kiravo {

// Loaded once per form; a QApplication must exist.
struct FormPictures {
  QCursor hand;       // hovering over a chord panel, and after a release
  QCursor pressing;   // after a press, until the pointer moves or the button goes up
  QPixmap backArrow;  // 16 x 15, beside each modulation button

  static FormPictures Load();
};

}  // namespace kiravo
