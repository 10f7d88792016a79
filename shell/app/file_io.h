// Files by their system names: why one cannot be read, opening it to read, and writing one whole
// through a temporary file renamed into place.
#pragma once

#include <QByteArrayView>
#include <QString>

#include "shell/app/file_name.h"

class QFile;

namespace kiravo {

// The German reason why the file cannot be opened for reading ("Sie existiert nicht.", "Der
// Zugriff ist nicht erlaubt."); empty when it can. Only a plain file can: a folder, a pipe or a
// device is refused without being opened, as reading one could wait forever.
QString ReadProblem(const FileName& name);

// The reason ReadProblem gives for a file that does not exist.
QString MissingFileReason();

// Creates the folder and those above it that are missing, by the name's own bytes; true when it
// is there.
bool MakeFolder(const FileName& name);

// Opens the plain file for reading into `file`. False, with the German reason, where ReadProblem
// names one.
bool OpenForReading(const FileName& name, QFile& file, QString* reason);

// Writes the bytes as the file's whole contents: into a new file beside it, then renamed over it
// and the folder synced, so that a failed write leaves the old file as it was (or none).
// - A file that exists keeps its permissions, and its owner and group as far as the user may
//   give them. A read-only file (no write permission in its mode) is refused, also for root.
// - A symbolic link is followed to the file it names, and so is a dangling one: its file is
//   created where it points. The link itself stays.
// - Temporary files of an earlier save that was cut short (".kiravo-*.tmp") are removed from the
//   folder first.
// False, with the German reason ("Den Ordner gibt es nicht.", "Sie ist schreibgeschützt."), when
// the file could not be written.
bool WriteWholeFile(const FileName& name, QByteArrayView bytes, QString* reason);

}  // namespace kiravo
