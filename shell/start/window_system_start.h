// The start of the window system: where Qt would end the program with an English message and
// SIGABRT (no display, a display that cannot be reached), Kiravo says why in German and exits 1.
#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace kiravo {

// While it lives, Qt's messages are held back; a fatal one ends the program at once with
// NoWindowSystemMessage on stderr and exit code 1. When it ends, the held messages go on to the
// handler that was in place before. Wrap the construction of the QApplication in one.
class WindowSystemStart {
 public:
  WindowSystemStart();
  ~WindowSystemStart();
  WindowSystemStart(const WindowSystemStart&) = delete;
  WindowSystemStart& operator=(const WindowSystemStart&) = delete;
};

// Why no window can be shown, in German, from the environment the program started in.
QString NoWindowSystemMessage(const QProcessEnvironment& environment);

}  // namespace kiravo
