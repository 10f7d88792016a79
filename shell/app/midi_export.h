// The board's chords as a MIDI file: writing one, the export command's dialogs, and the command
// line's export without a window.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "shell/app/file_name.h"

class QWidget;

namespace kiravo {

struct CommandLine;

// Writes the bytes whole through a temporary file. False, with the German message that names the
// file and the reason, when they could not be written or there is nothing to write.
bool WriteMidiFile(const FileName& name, const std::vector<uint8_t>& bytes, QString* message);

// The dialogs of "Als MIDI-Datei exportieren..."; tests put their own in place.
struct ExportDialogs {
  // The file to write, suggested name first; empty when cancelled. Asks before overwriting.
  std::function<QString(QWidget* parent, const QString& suggested)> askFileName;
  std::function<void(QWidget* parent, const QString& message)> reportError;

  static ExportDialogs Standard();
};

// The command: asks for a file and writes the bytes there; a failure is reported. False when
// cancelled or failed.
bool ExportMidi(QWidget* parent, const ExportDialogs& dialogs, const QString& suggestedName,
                const std::vector<uint8_t>& bytes);

// `kiravo --export-midi FILE [DOCUMENT]`: writes the file of the start-up board, or of the
// document's board, without a window. The exit code; a failure is said on stderr.
int RunMidiExport(const CommandLine& commandLine);

}  // namespace kiravo
