// Handing web and mail addresses to the desktop, and the settings that hold them.
#pragma once

#include <QString>

namespace kiravo {

// Asks the desktop to open the address and returns at once. Only http, https and mailto
// addresses are handed on; anything else is ignored, so a setting cannot start a program.
bool OpenAddress(const QString& address);

// From the user's settings, with defaults of our own.
QString ProductPageAddress();
QString MakerPageAddress();
QString AuthorMailAddress();

}  // namespace kiravo
