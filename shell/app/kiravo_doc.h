// The document: the board file it was opened from or saved to, or a file of another kind that was
// opened and is never written.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "board/storage/board_file.h"
#include "shell/app/file_name.h"

class QWidget;

namespace kiravo {

// The dialogs of the document commands; tests put their own in place.
struct DocumentDialogs {
  std::function<QString(QWidget* parent)> askOpenName;  // empty when cancelled
  // Asks before overwriting; empty when cancelled.
  std::function<QString(QWidget* parent, const QString& suggested)> askSaveName;
  std::function<void(QWidget* parent, const QString& message)> reportError;

  static DocumentDialogs Standard();
};

enum class DocumentKind {
  New,      // nothing opened or saved since the start or Ctrl+N
  Board,    // a board file, opened or written
  Foreign,  // a file that is no board file: shown by name, never written
};

class KiravoDoc {
 public:
  const QString& Title() const { return title_; }
  DocumentKind Kind() const { return kind_; }
  // The file of a board or foreign document, as the system names it; empty for a new one.
  const FileName& Name() const { return name_; }
  // Its absolute path as text, for the last files and the save dialog.
  QString Path() const;

  // A new document: the title is empty again.
  void OnNewDocument();
  // Opens the file as the document. A board file gives its board, with German notes on what it
  // could not read; any other file gives none and becomes a foreign document. None, with a German
  // reason in error and the document unchanged, when the file cannot be read.
  std::optional<BoardFileRead> OnOpenDocument(const FileName& name, QString* error);
  // Writes the board file there through a temporary file, so a failure leaves the old file whole;
  // the file becomes the document. A foreign document's own file is refused.
  bool OnSaveDocument(const FileName& name, const BoardFile& file, QString* error);

  // Ctrl+S: writes to the board file without asking; a new or foreign document gets a name
  // through the save dialog first. False when cancelled or failed (a failure is reported).
  bool DoFileSave(QWidget* parent, const DocumentDialogs& dialogs, const BoardFile& file);
  // Ctrl+Shift+S: always asks for the name.
  bool DoFileSaveAs(QWidget* parent, const DocumentDialogs& dialogs, const BoardFile& file);

  // The name the save dialog proposes: the board file itself, beside a foreign file the same name
  // with the board extension (never the foreign file), or nothing for a new document.
  QString SaveProposal() const;

  // Empty when the file can be opened for reading, otherwise the German message with the reason.
  static QString CheckReadable(const FileName& name);

 private:
  QString title_;
  DocumentKind kind_ = DocumentKind::New;
  FileName name_;  // absolute
};

}  // namespace kiravo
