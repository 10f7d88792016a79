#include "shell/app/app_settings.h"

namespace kiravo {

QSettings UserSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                   QString::fromUtf8(SettingsOrganisation), QString::fromUtf8(SettingsApplication));
}

QString ReadSetting(const QString& key, const QString& fallback) {
  const QString value = UserSettings().value(key).toString().trimmed();
  return value.isEmpty() ? fallback : value;
}

}  // namespace kiravo
