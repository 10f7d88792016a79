#include "shell/app/app_settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

namespace kiravo {

namespace {

#if defined(Q_OS_UNIX)

// Every file the profile reads (the user's, then the system's, each for Kiravo and for the
// organisation), and the lock files of the user's, which a write reads when they are there.
QStringList SettingsFiles() {
  const QString organisation = QString::fromUtf8(SettingsOrganisation);
  const QString application = organisation + QLatin1Char('/') +
                              QString::fromUtf8(SettingsApplication) +
                              QStringLiteral(".conf");
  const QString organisationFile = organisation + QStringLiteral(".conf");
  QStringList files;
  const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
  for (qsizetype i = 0; i < folders.size(); ++i) {
    for (const QString& name : {application, organisationFile}) {
      const QString file = folders[i] + QLatin1Char('/') + name;
      files << file;
      if (i == 0) files << file + QStringLiteral(".lock");
    }
  }
  return files;
}

// The first of them that is there and no plain file.
QString UnusableSettingsFile() {
  for (const QString& file : SettingsFiles()) {
    struct stat status {};
    if (::stat(QFile::encodeName(file).constData(), &status) == 0 && !S_ISREG(status.st_mode))
      return file;
  }
  return {};
}

#else

QString UnusableSettingsFile() { return {}; }

#endif

}  // namespace

QSettings UserSettings() {
  if (!UnusableSettingsFile().isEmpty()) {
    // A file below one that is no folder can be neither read nor created: values set stay in
    // memory.
    return QSettings(QStringLiteral("/dev/null/kiravo.conf"), QSettings::NativeFormat);
  }
  return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                   QString::fromUtf8(SettingsOrganisation), QString::fromUtf8(SettingsApplication));
}

QString SettingsProblem() {
  const QString file = UnusableSettingsFile();
  if (file.isEmpty()) return {};
  return QCoreApplication::translate(
             "AppSettings",
             "Die Einstellungen „%1“ sind keine gewöhnliche Datei; Kiravo liest und schreibt sie "
             "nicht.")
      .arg(file);
}

QString ReadSetting(const QString& key, const QString& fallback) {
  const QString value = UserSettings().value(key).toString().trimmed();
  return value.isEmpty() ? fallback : value;
}

}  // namespace kiravo
