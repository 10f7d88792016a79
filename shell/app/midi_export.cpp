/*
 * Writes chord bytes to a MIDI file, either from the window, with dialogs that ask for the name
 * and report failures, or from the command line without a window. Both ways end in WriteMidiFile,
 * which puts the reason for a failure into one message; the callers differ in where they show it.
 * The command line's way also gathers the board, note names and progression itself, from the
 * stored settings, then a document, then the options, and turns them into bytes before writing.
 */
#include "shell/app/midi_export.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "board/board_midi_file.h"
#include "board/progression.h"
#include "board/storage/field_text.h"
#include "shell/start/app_command_line.h"
#include "shell/app/file_io.h"
#include "shell/app/kiravo_doc.h"
#include "shell/form/qt_text.h"
#include "shell/app/remembered_state.h"
#include "shell/start/translations.h"
#include "shell/start/windowless_start.h"

namespace kiravo {

namespace {

// The texts reach this function as a variable, so QT_TRANSLATE_NOOP marks the literals for Qt's
// translation tools. The context in the macro must be the one used here, or the translation is not
// found.
QString Tr(const char* text) { return QCoreApplication::translate("MidiExport", text); }

constexpr char MidiSuffix[] = "mid";

}  // namespace

bool WriteMidiFile(const FileName& name, const std::vector<uint8_t>& bytes, QString* message) {
  QString reason;
  // Checked before the file is touched, so an empty export leaves an existing file as it is.
  if (bytes.empty()) {
    reason = Tr(QT_TRANSLATE_NOOP("MidiExport", "Es gibt keinen Akkord zu schreiben."));
  } else if (WriteWholeFile(name,
                            QByteArrayView(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<qsizetype>(bytes.size())),
                            &reason)) {
    return true;
  }
  // The caller may pass null when it needs no text. Both values go into one arg call, so a "%2"
  // inside a file name is not taken for the place of the reason.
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
        // Added when the typed name has no suffix: "Lied" becomes "Lied.mid", "Lied.midi" stays.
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
  // Both functions in dialogs must be set, as calling an empty std::function throws. The name is
  // asked for even when bytes is empty; the refusal then comes from WriteMidiFile.
  const QString path = dialogs.askFileName(parent, suggestedName);
  if (path.isEmpty()) return false;
  QString message;
  if (!WriteMidiFile(FileName::FromText(path), bytes, &message)) {
    dialogs.reportError(parent, message);
    return false;
  }
  return true;
}

int RunMidiExport(const CommandLine& commandLine) {
  const WindowlessStart start;
  const QString program = QStringLiteral("kiravo: ");

  // The board the window would start with: the one the settings remember, or the document's.
  const RememberedState& stored = start.Stored();
  // Copies, so that a document or an option can replace them without changing the stored state.
  BoardValue board = stored.board;
  NoteNaming naming = stored.preferences.noteNames;
  Progression progression = stored.progression;
  if (!commandLine.documentPath.IsEmpty()) {
    KiravoDoc document;
    QString error;
    const std::optional<BoardFileRead> read =
        document.OnOpenDocument(commandLine.documentPath, &error);
    if (!read) {
      WriteLine(stderr, program + error);
      return ExitDocumentUnreadable;
    }
    // A board document brings its own board, note names and progression. With another kind the
    // stored board is reset, the stored note names stay and the remembered progression is dropped.
    if (document.Kind() == DocumentKind::Board) {
      board = read->file.board;
      naming = read->file.noteNames;
      progression = read->file.progression;
      // Ignored parts of the document are reported, but the export goes on.
      if (!read->ignored.empty())
        WriteLine(stderr, program + ToQString(IgnoredMessage(read->ignored)));
    } else {
      board = ResetBoard(stored.board);
      progression = {};
    }
  }

  // The command line's progression counts before the document's; without steps, the seven chords.
  if (!commandLine.progression.empty()) progression.steps = commandLine.progression;
  // Steps and tempo are replaced separately: a document with four steps at tempo 90 and two steps
  // on the command line without a tempo give two steps at 90.
  if (commandLine.tempo) progression.tempo = *commandLine.tempo;
  BoardLook look;
  look.naming = naming;
  look.words = TranslatedBoardWords();
  // The strum comes from the stored preferences even when a document supplies the board.
  const ChordFileStrum strum = FileStrumOf(stored.preferences);
  const std::vector<uint8_t> bytes = progression.steps.empty()
                                         ? BoardValueChordFile(board, naming, look.words, strum)
                                         : ProgressionFile(board, look, progression, strum);
  QString message;
  if (!WriteMidiFile(commandLine.exportPath, bytes, &message)) {
    WriteLine(stderr, program + message);
    return ExitFailure;
  }
  return 0;
}

}  // namespace kiravo
