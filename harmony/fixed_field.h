// The text of the constant tables' fixed-width character fields, up to their first NUL.
#pragma once

#include <cstddef>
#include <string_view>

namespace kiravo {

// Nothing after a NUL counts; text without one counts whole.
constexpr std::string_view UpToNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

template <std::size_t N>
constexpr std::string_view FieldText(const char (&field)[N]) {
  return UpToNul(std::string_view(field, N));
}

}  // namespace kiravo
