// The user's settings that Kiravo reads; the program itself never writes there.
#pragma once

#include <QSettings>
#include <QString>

namespace kiravo {

// The names the per-user profile is filed under; the application object carries them too.
inline constexpr char SettingsOrganisation[] = "Local AppWizard-Generated Applications";
inline constexpr char SettingsApplication[] = "Kiravo";

// The per-user profile. When SettingsProblem names one, a store in memory that starts empty and
// is never written: the files are not opened at all.
QSettings UserSettings();

// Why the user's settings are not used, in German for the information line: a settings file
// that is there but is no plain file (a pipe, a folder, a device), whose reading could wait
// forever. Empty when they are used.
QString SettingsProblem();

// A text setting, or fallback when the user set none (or set it empty).
QString ReadSetting(const QString& key, const QString& fallback = {});

// Key of the soundfont the built-in synthesizer loads instead of the system's default one.
inline constexpr char SoundfontPathKey[] = "SoundfontPath";

}  // namespace kiravo
