// Blanks around a text: spaces and tabs, as people leave them when they edit a file by hand.
#pragma once

#include <cstddef>
#include <string_view>

namespace kiravo {

inline constexpr std::string_view Blanks = " \t";

// The text without blanks at either end.
constexpr std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// The text without blanks at its end.
constexpr std::string_view TrimBlanksRight(std::string_view text) {
  const std::size_t last = text.find_last_not_of(Blanks);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

}  // namespace kiravo
