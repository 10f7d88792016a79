// The document: it holds a title and the file it was last saved to, reads nothing and writes empty
// files.
#pragma once

#include <QString>
#include <functional>

#include "shell/file_name.h"

class QWidget;

namespace kiravo {

// The dialogs of the document commands; tests put their own in place.
struct DocumentDialogs {
  std::function<QString(QWidget* parent)> askOpenName;  // empty when cancelled
  std::function<QString(QWidget* parent, const QString& suggested)> askSaveName;  // asks before
                                                                                  // overwriting
  std::function<void(QWidget* parent, const QString& message)> reportError;

  static DocumentDialogs Standard();
};

class KiravoDoc {
 public:
  const QString& Title() const { return title_; }

  // A new document: the title is empty again.
  void OnNewDocument();
  // Opens a file as the document without reading it: its name becomes the title. Fails, with a
  // German message in error and the document unchanged, when the file cannot be opened.
  bool OnOpenDocument(const FileName& name, QString* error);
  // Writes an empty file there; its name becomes the title.
  bool OnSaveDocument(const QString& path, QString* error);

  // Ctrl+S: writes to the file this document last wrote without asking; anything else, also a
  // file that was only opened, gets a name through the save dialog first. False when cancelled
  // or failed (a failure is reported).
  bool DoFileSave(QWidget* parent, const DocumentDialogs& dialogs);

  // Empty when the file can be opened for reading, otherwise the German message with the reason.
  static QString CheckReadable(const FileName& name);

 private:
  QString title_;
  QString openedPath_;  // the file opened last; never written without asking
  QString savedPath_;   // the file this document wrote last
};

}  // namespace kiravo
