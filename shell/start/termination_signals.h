// SIGTERM and SIGINT close the main window as its close box does, so that every note ends and
// the MIDI ports close before the program does; a session manager ends its clients this way.
#pragma once

class QWidget;

namespace kiravo {

// From now on, for the life of the process; the window must outlive the event loop.
void CloseOnTerminationSignals(QWidget& window);

}  // namespace kiravo
