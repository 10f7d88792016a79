// The program's UTF-8 texts as Qt strings.
#pragma once

#include <QString>
#include <string_view>

namespace kiravo {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace kiravo
