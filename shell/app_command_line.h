// What the command line asks of the program: start, show help or version, or stop with an error.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>

namespace kiravo {

struct CommandLine {
  enum class Action { Start, ShowHelp, ShowVersion, Fail };

  Action action = Action::Start;
  QString documentPath;  // a file to open as the document; empty for a new one
  QString midiOut;       // --midi-out NAME: part of the device name to choose at start
  QString message;       // help or version text for stdout, or the German error for stderr
  int exitCode = 0;      // for ShowHelp, ShowVersion and Fail
};

// Exit codes: 1 for a document that cannot be opened, 2 for a command line that makes no sense.
inline constexpr int ExitDocumentUnreadable = 1;
inline constexpr int ExitUsage = 2;

// Reads the arguments (the program's name first). Works before any Qt application object exists,
// and accepts and leaves Qt's own options (-platform, -display, ...) to the application object.
CommandLine ReadCommandLine(const QStringList& arguments);

// Writes the text and, unless it ends with one, a newline, in the terminal's encoding.
void WriteLine(std::FILE* stream, const QString& text);

}  // namespace kiravo
