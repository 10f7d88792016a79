// Kiravo without a window: the MIDI export and the command line's help, version and errors. An
// application object for the settings, and the texts in the language the preferences remember.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>

#include "shell/app/remembered_state.h"
#include "shell/start/translations.h"

namespace kiravo {

class WindowlessStart {
 public:
  WindowlessStart();
  WindowlessStart(const WindowlessStart&) = delete;
  WindowlessStart& operator=(const WindowlessStart&) = delete;

  // What the settings remember: the board the window would start with, and the preferences.
  const RememberedState& Stored() const { return stored_; }

 private:
  int argc_ = 1;
  char name_[7] = "kiravo";
  char* argv_[2] = {name_, nullptr};
  QCoreApplication application_;
  RememberedState stored_;
  Translations translations_;
};

// Writes the help, the version or the error the arguments ask for, in the remembered language,
// and returns the exit code. For a command line that does not start the program.
int AnswerCommandLine(const QList<QByteArray>& arguments);

}  // namespace kiravo
