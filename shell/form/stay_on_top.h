// The always-on-top switch of a top-level window.
#pragma once

class QWidget;

namespace kiravo {

// Sets or clears the window's stays-on-top flag without hiding, moving or resizing it.
void SetStaysOnTop(QWidget& window, bool onTop);

}  // namespace kiravo
