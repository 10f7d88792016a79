// The program's version, build date and desktop id, shared by the About picture and --version.
#pragma once

#include <QString>

namespace kiravo {

QString KiravoVersion();    // "0.1.0"
QString KiravoBuildDate();  // ISO day, "2025-12-18"
QString KiravoAppId();      // reverse-DNS desktop id, also the icon's name

// "Version 0.1.0 vom 18.12.2025"
QString VersionLine();

}  // namespace kiravo
