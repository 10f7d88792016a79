// The main window: menu, toolbar and keyboard shortcuts around the form, at a size fitted to it.
#pragma once

#include <QMainWindow>
#include <QSize>
#include <QStringList>
#include <functional>
#include <map>

class QAction;
class QScrollArea;
class QToolBar;

namespace kiravo {

class MainFrame : public QMainWindow {
  Q_OBJECT

 public:
  // The form becomes the client; the fit makes room for formSize.
  MainFrame(QWidget* form, QSize formSize, QWidget* parent = nullptr);

  QWidget* form() const { return form_; }
  QToolBar* toolBar() const { return toolBar_; }
  // The action of a command of the menu, toolbar or keys (numbers in main_frame_tables.h); null
  // for any other number. Commands without a handler stay disabled.
  QAction* commandAction(int command) const;

  // The program's icon for the window manager, in every size (once). Not part of the window's
  // picture, so the program sets it once the window is on screen.
  void showWindowIcon();

  // The caption: the title, " - ", "Kiravo".
  void setDocumentTitle(const QString& title);

  // Makes the client area as small as the form where it is larger; never grows the window.
  void fitToForm();

  // The Datei menu's last files, newest first; items beyond the list hide.
  void setRecentFiles(const QStringList& files);
  // In a session the session manager opens and names the document: New, Open, Save As and the
  // last files are gone from the menu and their keys do nothing.
  void setSessionManaged(bool managed);
  // The "Akkordfolge" strip below the form, hidden until its menu item shows it; the window grows
  // by its height while it shows. The strip is made the first time it is to show.
  void addProgressionStrip(std::function<QWidget*()> makeStrip);
  bool progressionStripShown() const;

 signals:
  // The window is about to close for good: the moment to remember what the user had.
  void aboutToClose();

 protected:
  QMenu* createPopupMenu() override;  // no menu that could hide the toolbar
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenu();
  void showProgressionStrip(bool shown);
  void buildToolbar();
  void buildAccelerators();
  void runCommand(int command);

  QWidget* form_;
  QSize formSize_;
  QScrollArea* client_;
  QToolBar* toolBar_ = nullptr;
  QToolBar* progressionBar_ = nullptr;
  std::function<QWidget*()> makeProgressionStrip_;  // until the strip is made
  void updateFileItems();

  std::map<int, QAction*> commands_;
  QAction* recentSeparator_ = nullptr;  // the line below the last files
  QStringList recentFiles_;
  bool sessionManaged_ = false;
  bool iconShown_ = false;
};

}  // namespace kiravo
