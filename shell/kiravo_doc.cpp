#include "shell/kiravo_doc.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <utility>

namespace kiravo {

namespace {

const QString AllFiles = QStringLiteral("Alle Dateien (*)");

QString Quoted(const QString& path) { return QStringLiteral("„%1“").arg(path); }

QString SaveFailure(const QString& path) {
  const QFileInfo info(path);
  QString reason = QStringLiteral("Sie lässt sich nicht schreiben.");
  if (info.isDir()) {
    reason = QStringLiteral("Das ist ein Ordner.");
  } else if (!info.absoluteDir().exists()) {
    reason = QStringLiteral("Den Ordner gibt es nicht.");
  } else if (info.exists() ? !info.isWritable() : !QFileInfo(info.absolutePath()).isWritable()) {
    reason = QStringLiteral("Der Zugriff ist nicht erlaubt.");
  }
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

bool KiravoDoc::OnOpenDocument(const QString& path, QString* error) {
  if (QString reason = CheckReadable(path); !reason.isEmpty()) {
    if (error) *error = std::move(reason);
    return false;
  }
  title_ = QFileInfo(path).fileName();
  openedPath_ = QFileInfo(path).absoluteFilePath();
  savedPath_.clear();
  return true;
}

bool KiravoDoc::OnSaveDocument(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    if (error) *error = SaveFailure(path);
    return false;
  }
  file.close();
  title_ = QFileInfo(path).fileName();
  savedPath_ = QFileInfo(path).absoluteFilePath();
  openedPath_.clear();
  return true;
}

bool KiravoDoc::DoFileSave(QWidget* parent, const DocumentDialogs& dialogs) {
  QString path = savedPath_;
  if (path.isEmpty()) {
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

QString KiravoDoc::CheckReadable(const QString& path) {
  const QString prefix =
      QStringLiteral("Die Datei %1 kann nicht geöffnet werden: ").arg(Quoted(path));
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) return prefix + QStringLiteral("Sie existiert nicht.");
  if (info.isDir()) return prefix + QStringLiteral("Das ist ein Ordner.");
  // Opening a pipe or a device could wait forever; a document is a plain file.
  if (!info.isFile()) return prefix + QStringLiteral("Das ist keine gewöhnliche Datei.");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (!info.isReadable()) return prefix + QStringLiteral("Der Zugriff ist nicht erlaubt.");
    return prefix + QStringLiteral("Sie lässt sich nicht lesen.");
  }
  return {};
}

}  // namespace kiravo
