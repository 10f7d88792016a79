/*
 * Writes finished MIDI bytes to a file, either from the form with dialogs or from the command line
 * without a window. Both ways go through WriteMidiFile, which turns a failure into one German
 * sentence. ExportMidi shows that sentence through the dialog functions it is given, while
 * RunMidiExport prints it to stderr and returns an exit code.
 */
#include "shell/midi_export.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "board/chord_file.h"
#include "shell/app_command_line.h"
#include "shell/file_io.h"
#include "shell/kiravo_doc.h"

namespace kiravo {

namespace {

// The literals handed in are wrapped in QT_TRANSLATE_NOOP so that Qt's text extraction finds them;
// the context there must match the one here.
QString Tr(const char* text) { return QCoreApplication::translate("MidiExport", text); }

constexpr char MidiSuffix[] = "mid";

}  // namespace

bool WriteMidiFile(const FileName& name, const std::vector<uint8_t>& bytes, QString* message) {
  QString reason;
  // Empty input is refused before WriteWholeFile is called, so an existing file of that name is
  // not touched.
  if (bytes.empty()) {
    reason = Tr(QT_TRANSLATE_NOOP("MidiExport", "Es gibt keinen Akkord zu schreiben."));
  } else if (WriteWholeFile(name,
                            QByteArrayView(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<qsizetype>(bytes.size())),
                            &reason)) {
    return true;
  }
  // The caller may pass null to skip the text. Both values go into one arg call, so a "%2" inside
  // the file name is not replaced by the reason.
  if (message) {
    *message =
        Tr(QT_TRANSLATE_NOOP("MidiExport", "Die MIDI-Datei „%1“ kann nicht geschrieben werden: %2"))
            .arg(name.Text(), reason);
  }
  return false;
}

ExportDialogs ExportDialogs::Standard() {
  return {
      [](QWidget* parent, const QString& suggested) {
        QFileDialog dialog(
            parent, Tr(QT_TRANSLATE_NOOP("MidiExport", "Als MIDI-Datei exportieren")), QString(),
            Tr(QT_TRANSLATE_NOOP("MidiExport", "MIDI-Dateien (*.mid *.midi)")));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // A name typed without a suffix gets one: "Kadenz" becomes "Kadenz.mid".
        dialog.setDefaultSuffix(QString::fromLatin1(MidiSuffix));
        dialog.selectFile(suggested);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().first()
                   : QString();
      },
      [](QWidget* parent, const QString& message) {
        QMessageBox::warning(parent, QStringLiteral("Kiravo"), message);
      },
  };
}

bool ExportMidi(QWidget* parent, const ExportDialogs& dialogs, const QString& suggestedName,
                const std::vector<uint8_t>& bytes) {
  const QString path = dialogs.askFileName(parent, suggestedName);
  // No path means the dialog was cancelled, so the result is false without an error message.
  if (path.isEmpty()) return false;
  QString message;
  if (!WriteMidiFile(FileName::FromText(path), bytes, &message)) {
    dialogs.reportError(parent, message);
    return false;
  }
  return true;
}

int RunMidiExport(const CommandLine& commandLine) {
  const QString program = QStringLiteral("kiravo");
  if (!commandLine.documentPath.IsEmpty()) {
    // The document only names the board for now; it is read to make sure it can be.
    KiravoDoc document;
    // Checked before the export starts: an unreadable document ends the run with no MIDI file
    // written.
    if (QString error; !document.OnOpenDocument(commandLine.documentPath, &error)) {
      WriteLine(stderr, program + QStringLiteral(": ") + error);
      return ExitDocumentUnreadable;
    }
  }
  QString message;
  if (!WriteMidiFile(commandLine.exportPath, StartUpBoardChordFile(NoteNaming::Sharps), &message)) {
    WriteLine(stderr, program + QStringLiteral(": ") + message);
    return ExitFailure;
  }
  return 0;
}

}  // namespace kiravo
