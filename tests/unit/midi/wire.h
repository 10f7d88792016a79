// Messages written as hex bytes, "90 3C 7F, 80 3C 7F", as tests write what goes on the wire.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "midi/short_message.h"

namespace kiravo {

inline std::vector<ShortMessage> Wire(const std::string& text) {
  std::vector<ShortMessage> messages;
  std::istringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    std::istringstream bytes(part);
    unsigned status = 0, data1 = 0, data2 = 0;
    bytes >> std::hex >> status >> data1 >> data2;
    messages.push_back({uint8_t(status), uint8_t(data1), uint8_t(data2)});
  }
  return messages;
}

}  // namespace kiravo
