// What the application-side widget tests share: a settings folder of their own and small lookups.
#pragma once

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include "shell/app/app_settings.h"
#include "shell/app/main_frame.h"

namespace kiravo::test {

// The user's settings live in a folder of the build tree, empty at the start of each test binary.
inline void UseTestSettingsFolder() {
  QDir(QStringLiteral(KIRAVO_TEST_CONFIG_HOME)).removeRecursively();
  QDir().mkpath(QStringLiteral(KIRAVO_TEST_CONFIG_HOME));
  qputenv("XDG_CONFIG_HOME", KIRAVO_TEST_CONFIG_HOME);
}

// Every file below the settings folder; the program must leave it empty.
inline QStringList FilesInSettingsFolder() {
  QStringList files;
  QDir folder(QStringLiteral(KIRAVO_TEST_CONFIG_HOME));
  for (const QString& entry :
       folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
    files << entry;
  return files;
}

// Catches what OpenAddress hands to the desktop instead of starting a browser or mail program.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  explicit UrlCatcher(const QStringList& schemes) : schemes_(schemes) {
    for (const QString& scheme : schemes_) QDesktopServices::setUrlHandler(scheme, this, "open");
  }
  ~UrlCatcher() override {
    for (const QString& scheme : schemes_) QDesktopServices::unsetUrlHandler(scheme);
  }
  const QList<QUrl>& urls() const { return urls_; }

 public slots:
  void open(const QUrl& url) { urls_ << url; }

 private:
  QStringList schemes_;
  QList<QUrl> urls_;
};

// A file's whole contents; "<unreadable>" where it cannot be read.
inline QByteArray FileContents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Writes the file whole; false where it cannot be written.
inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QList<QMenu*> TopMenus(const MainFrame& frame) {
  QList<QMenu*> menus;
  for (QAction* action : frame.menuBar()->actions()) {
    if (action->menu()) menus << action->menu();
  }
  return menus;
}

}  // namespace kiravo::test
