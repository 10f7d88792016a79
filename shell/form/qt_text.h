// The program's UTF-8 texts as Qt strings.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <string_view>

namespace kiravo {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A user text from a table of a room without Qt, in the user's language; the tables are German.
inline QString RoomText(std::string_view german) {
  const QByteArray source(german.data(), static_cast<qsizetype>(german.size()));
  return QCoreApplication::translate("Kiravo", source.constData());
}

}  // namespace kiravo
