#include "shell/form/stay_on_top.h"

#include <QWidget>
#include <QWindow>

namespace kiravo {

// Changing a shown window's flags through QWidget re-creates it; its QWindow takes the hint as it
// stands, so the window stays mapped where it is.
void SetStaysOnTop(QWidget& window, bool onTop) {
  const Qt::WindowFlags flags = window.windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
  if (QWindow* handle = window.windowHandle()) {
    window.overrideWindowFlags(flags);
    handle->setFlags(flags);
  } else {
    window.setWindowFlags(flags);
  }
}

}  // namespace kiravo
