// What the command line asks of the program: start, write the board's MIDI file, show help or
// version, or stop with an error.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <vector>

#include "board/progression.h"

#include "shell/app/file_name.h"

namespace kiravo {

struct CommandLine {
  enum class Action { Start, ExportMidi, ShowHelp, ShowVersion, Fail };

  Action action = Action::Start;
  FileName documentPath;  // a file to open as the document; empty for a new one
  FileName exportPath;    // ExportMidi: --export-midi FILE, the MIDI file to write
  QString midiOut;        // --midi-out NAME: part of the device name to choose at start
  // ExportMidi: --progression "T S(p) D T" and --tempo BPM, written instead of the board's chords.
  std::vector<ProgressionStep> progression;
  std::optional<int> tempo;
  QString message;        // help or version text for stdout, or the German error for stderr
  int exitCode = 0;       // for ShowHelp, ShowVersion and Fail
};

// Exit codes: 1 for a document that cannot be opened, a file that cannot be written or no display
// to show the window on, 2 for a command line that makes no sense.
inline constexpr int ExitDocumentUnreadable = 1;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

// Reads the arguments (the program's name first). Works before any Qt application object exists,
// and accepts and leaves Qt's own options (-platform, -display, ...) to the application object.
CommandLine ReadCommandLine(const QStringList& arguments);
// The same for the bytes the system passed: a file name that is no UTF-8 is kept as it came.
CommandLine ReadCommandLine(const QList<QByteArray>& arguments);

// Writes the text and, unless it ends with one, a newline, in the terminal's encoding.
void WriteLine(std::FILE* stream, const QString& text);

}  // namespace kiravo
