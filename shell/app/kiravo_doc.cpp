/*
 * Holds one document as a title, a kind and a name that change together, and only once a read or
 * write has succeeded, so a failure leaves the document as it was. Opening sets the kind from the
 * file's first line, and the kind then decides whether Ctrl+S writes at once or asks for a name.
 * Both save commands end in OnSaveDocument, which does the writing and refuses a foreign
 * document's own file. The On methods hand their reason back through the error pointer; the Do
 * methods are the ones that show it.
 */
#include "shell/app/kiravo_doc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <utility>

#include "shell/app/file_io.h"
#include "shell/start/kiravo_log.h"
#include "shell/form/qt_text.h"

namespace kiravo {

namespace {

// The callers wrap their texts in QT_TRANSLATE_NOOP because the translation tools cannot follow
// this helper. The context there must stay the same as here, or the lookup finds no translation.
QString Tr(const char* text) { return QCoreApplication::translate("KiravoDoc", text); }

// A board file is a few hundred bytes; anything far larger is no board of ours.
constexpr qint64 LargestBoardFile = 1 << 20;
// The first line of a board file is its format name and version.
constexpr qint64 LongestHeader = 256;

QString BoardFilter() {
  return Tr(QT_TRANSLATE_NOOP("KiravoDoc", "Kiravo-Brett (*%1)"))
      .arg(ToQString(BoardFileExtension));
}
QString AllFiles() { return Tr(QT_TRANSLATE_NOOP("KiravoDoc", "Alle Dateien (*)")); }

// A file name in the quotation marks of the language.
QString Quoted(const QString& path) { return Tr(QT_TRANSLATE_NOOP("KiravoDoc", "„%1“")).arg(path); }

// The two-argument arg() replaces both places in one pass, so a "%2" inside a file name is not
// taken for the place of the reason.
QString OpenFailure(const FileName& name, const QString& reason) {
  return Tr(QT_TRANSLATE_NOOP("KiravoDoc", "Die Datei %1 kann nicht geöffnet werden: %2"))
      .arg(Quoted(name.Text()), reason);
}

QString SaveFailure(const FileName& name, const QString& reason) {
  return Tr(QT_TRANSLATE_NOOP(
                "KiravoDoc",
                "Die Datei %1 kann nicht gespeichert werden: %2 Die alte Datei bleibt, wie sie "
                "war."))
      .arg(Quoted(name.Text()), reason);
}

// The name with the working folder in front where it is relative, bytes kept as they are.
FileName Absolute(const FileName& name) {
  // Works on the system's bytes, since a name that is not valid text would not survive the way
  // through QString and back. With the working folder /home/u, "a.x" becomes "/home/u/a.x"; an
  // empty name stays empty.
  const QByteArray& bytes = name.SystemBytes();
  if (bytes.isEmpty() || bytes.startsWith('/')) return name;
  return FileName::FromSystem(QFile::encodeName(QDir::currentPath()) + '/' + bytes);
}

// Whether the text starts with the header line of a board file.
bool StartsAsBoardFile(const QByteArray& head) {
  // A head without a line end counts as the first line as a whole. The reader itself judges that
  // line, so the header format is known in one place only.
  const qsizetype end = head.indexOf('\n');
  const QByteArray firstLine = end < 0 ? head : head.left(end);
  return ReadBoardFile(std::string_view(firstLine.constData(), size_t(firstLine.size())))
      .recognised;
}

}  // namespace

DocumentDialogs DocumentDialogs::Standard() {
  return {
      [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, Tr(QT_TRANSLATE_NOOP("KiravoDoc", "Öffnen")),
                                            QString(),
                                            BoardFilter() + QStringLiteral(";;") + AllFiles());
      },
      [](QWidget* parent, const QString& suggested) {
        // A dialog object instead of the static getSaveFileName, which offers no way to set a
        // default suffix for names typed without one.
        QFileDialog dialog(parent, Tr(QT_TRANSLATE_NOOP("KiravoDoc", "Speichern unter")), suggested,
                           BoardFilter());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(ToQString(BoardFileExtension).mid(1));
        if (!suggested.isEmpty()) dialog.selectFile(suggested);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
          return QString();
        return dialog.selectedFiles().first();
      },
      [](QWidget* parent, const QString& message) {
        qCDebug(kiravoLog).noquote() << "message box:" << message;
        QMessageBox::warning(parent, QStringLiteral("Kiravo"), message);
      },
  };
}

QString KiravoDoc::Path() const { return QDir::cleanPath(name_.Text()); }

void KiravoDoc::OnNewDocument() {
  title_.clear();
  kind_ = DocumentKind::New;
  name_ = {};
}

std::optional<BoardFileRead> KiravoDoc::OnOpenDocument(const FileName& name, QString* error) {
  // Tolerates a null error pointer. Each use returns before title_, name_ and kind_ are assigned.
  const auto fail = [error](QString reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  QFile file;
  if (QString reason; !OpenForReading(name, file, &reason)) return fail(OpenFailure(name, reason));
  std::optional<BoardFileRead> read;
  // A file of another kind is looked at no further than its first line.
  if (StartsAsBoardFile(file.peek(LongestHeader))) {
    // The peek did not move the position, so this reads the header line again. The one byte beyond
    // the limit tells a file of exactly 1048576 bytes, which is accepted, from a larger one.
    const QByteArray text = file.read(LargestBoardFile + 1);
    if (text.size() > LargestBoardFile) {
      return fail(OpenFailure(
          name, Tr(QT_TRANSLATE_NOOP("KiravoDoc", "Sie ist zu groß für ein Kiravo-Brett."))));
    }
    // read() returns a plain byte array, so a read that broke off looks like a short file; only
    // error() tells them apart.
    if (file.error() != QFileDevice::NoError) {
      return fail(
          OpenFailure(name, Tr(QT_TRANSLATE_NOOP("KiravoDoc", "Sie lässt sich nicht lesen."))));
    }
    read = ReadBoardFile(std::string_view(text.constData(), size_t(text.size())));
  }
  title_ = name.BaseText();
  name_ = Absolute(name);
  kind_ = read ? DocumentKind::Board : DocumentKind::Foreign;
  // An empty result would mean failure, so a foreign file gives a default BoardFileRead instead.
  // Callers tell the two successes apart by Kind().
  return read.value_or(BoardFileRead{});
}

bool KiravoDoc::OnSaveDocument(const FileName& name, const BoardFile& board, QString* error) {
  const auto fail = [error](QString reason) {
    if (error) *error = std::move(reason);
    return false;
  };
  // name_ is stored absolute, so the new name is made absolute as well before the two are
  // compared. Ctrl+S on a foreign document asks for a name first, so this catches the user picking
  // the foreign file itself in that dialog.
  if (kind_ == DocumentKind::Foreign && Absolute(name) == name_) {
    return fail(
        Tr(QT_TRANSLATE_NOOP(
               "KiravoDoc",
               "Die Datei %1 ist kein Kiravo-Brett und wird nicht überschrieben. Bitte einen "
               "anderen Namen wählen."))
            .arg(Quoted(name.Text())));
  }
  const std::string text = WriteBoardFile(board);
  if (QString reason;
      !WriteWholeFile(name, QByteArrayView(text.data(), qsizetype(text.size())), &reason)) {
    return fail(SaveFailure(name, reason));
  }
  // Reached only after the write succeeded. A new or foreign document is a board from here on, so
  // the next Ctrl+S no longer asks.
  title_ = name.BaseText();
  name_ = Absolute(name);
  kind_ = DocumentKind::Board;
  return true;
}

bool KiravoDoc::DoFileSave(QWidget* parent, const DocumentDialogs& dialogs,
                           const BoardFile& board) {
  if (kind_ != DocumentKind::Board) return DoFileSaveAs(parent, dialogs, board);
  QString error;
  // The argument refers to the very field that OnSaveDocument assigns. That works because Absolute
  // returns a new value and the name is not read after the assignment.
  if (!OnSaveDocument(name_, board, &error)) {
    dialogs.reportError(parent, error);
    return false;
  }
  return true;
}

bool KiravoDoc::DoFileSaveAs(QWidget* parent, const DocumentDialogs& dialogs,
                             const BoardFile& board) {
  const QString path = dialogs.askSaveName(parent, SaveProposal());
  // Cancelling gives false like a failure, but without a message.
  if (path.isEmpty()) return false;
  QString error;
  if (!OnSaveDocument(FileName::FromText(path), board, &error)) {
    dialogs.reportError(parent, error);
    return false;
  }
  return true;
}

QString KiravoDoc::SaveProposal() const {
  switch (kind_) {
    case DocumentKind::New:
      return {};
    case DocumentKind::Board:
      return Path();
    case DocumentKind::Foreign:
      break;
  }
  // completeBaseName cuts at the last dot only: "/m/a.b.mid" gives "/m/a.b" plus the board
  // extension. If that is the foreign file itself, "-1" goes before the extension.
  const QFileInfo info(Path());
  const QString extension = ToQString(BoardFileExtension);
  QString proposal = info.dir().filePath(info.completeBaseName() + extension);
  // A foreign file that already carries the board extension keeps its name for itself.
  if (proposal == Path())
    proposal = info.dir().filePath(info.completeBaseName() + "-1" + extension);
  return proposal;
}

QString KiravoDoc::CheckReadable(const FileName& name) {
  const QString reason = ReadProblem(name);
  if (reason.isEmpty()) return {};
  return OpenFailure(name, reason);
}

}  // namespace kiravo
