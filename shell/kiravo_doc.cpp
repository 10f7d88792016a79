/*
 * Keeps the document's title and two paths, which decide whether a save has to ask for a name. At
 * most one of the paths is set: opening fills openedPath_, saving fills savedPath_, and each
 * clears the other. Dialogs come in as functions, so the document shows no window by itself.
 */
#include "shell/kiravo_doc.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <utility>

#include "shell/file_io.h"

namespace kiravo {

namespace {

const QString AllFiles = QStringLiteral("Alle Dateien (*)");

QString Quoted(const QString& path) { return QStringLiteral("„%1“").arg(path); }

// The two-argument arg() fills both places in one pass, so a "%2" inside the path is left alone.
QString SaveFailure(const QString& path, const QString& reason) {
  return QStringLiteral("Die Datei %1 kann nicht gespeichert werden: %2").arg(Quoted(path), reason);
}

}  // namespace

DocumentDialogs DocumentDialogs::Standard() {
  return {
      [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Öffnen"), QString(), AllFiles);
      },
      [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Speichern unter"), suggested,
                                            AllFiles);
      },
      [](QWidget* parent, const QString& message) {
        QMessageBox::warning(parent, QStringLiteral("Kiravo"), message);
      },
  };
}

void KiravoDoc::OnNewDocument() {
  title_.clear();
  openedPath_.clear();
  savedPath_.clear();
}

// The check comes before any member changes, so a failure keeps the old title and paths. The path
// is stored absolute, so a later change of the working directory does not matter.
bool KiravoDoc::OnOpenDocument(const FileName& name, QString* error) {
  if (QString reason = CheckReadable(name); !reason.isEmpty()) {
    if (error) *error = std::move(reason);
    return false;
  }
  title_ = name.BaseText();
  openedPath_ = QFileInfo(name.Text()).absoluteFilePath();
  savedPath_.clear();
  return true;
}

// The empty content replaces whatever the file held. Only after a successful write does the path
// become the one that DoFileSave reuses without asking.
bool KiravoDoc::OnSaveDocument(const QString& path, QString* error) {
  if (QString reason; !WriteWholeFile(FileName::FromText(path), {}, &reason)) {
    if (error) *error = SaveFailure(path, reason);
    return false;
  }
  title_ = QFileInfo(path).fileName();
  savedPath_ = QFileInfo(path).absoluteFilePath();
  openedPath_.clear();
  return true;
}

bool KiravoDoc::DoFileSave(QWidget* parent, const DocumentDialogs& dialogs) {
  QString path = savedPath_;
  if (path.isEmpty()) {
    // An opened document suggests its full path; a new one has neither path nor title, so the
    // suggestion is empty.
    path = dialogs.askSaveName(parent, openedPath_.isEmpty() ? title_ : openedPath_);
    if (path.isEmpty()) return false;
  }
  QString error;
  if (!OnSaveDocument(path, &error)) {
    dialogs.reportError(parent, error);
    return false;
  }
  return true;
}

QString KiravoDoc::CheckReadable(const FileName& name) {
  const QString reason = ReadProblem(name);
  if (reason.isEmpty()) return {};
  return QStringLiteral("Die Datei %1 kann nicht geöffnet werden: %2")
      .arg(Quoted(name.Text()), reason);
}

}  // namespace kiravo
