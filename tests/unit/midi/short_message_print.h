// Prints a short message as its three bytes in hex, for test failures.
#pragma once

#include <cstdio>
#include <ostream>

#include "midi/short_message.h"

namespace kiravo {

inline void PrintTo(const ShortMessage& message, std::ostream* out) {
  char text[12];
  std::snprintf(text, sizeof text, "%02X %02X %02X", message.status, message.data1, message.data2);
  *out << text;
}

}  // namespace kiravo
