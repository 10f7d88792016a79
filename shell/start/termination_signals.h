// SIGTERM and SIGINT close the program as the main window's close box does, whatever it is doing:
// a dialog open at that moment ends first, also one of the start, and the wait for the session
// manager gives up. Every note ends and the MIDI ports close before the program does; a session
// manager ends its clients this way.
#pragma once

class QWidget;

namespace kiravo {

// From now on, for the life of the process, the two signals are only noted. Before anything else
// of the start.
void CatchTerminationSignals();

// Whether one of them has come since.
bool TerminationRequested();

// Once the application object exists: a signal ends the dialogs that are open and closes the
// window given to CloseOnTerminationSignals, at the next turn of the event loop.
void AnswerTerminationSignals();

// The window a signal closes; closed at the next turn of the event loop when a signal came
// before. The event loop then ends with exit code 0.
void CloseOnTerminationSignals(QWidget& window);

}  // namespace kiravo
