// ASCII letter case: tests, conversions and comparisons that ignore it, whatever the locale says.
#pragma once

#include <algorithm>
#include <string_view>

namespace kiravo {

// Only a-z and A-Z have a case; every other byte, also of UTF-8 text, stands for itself.
constexpr bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr char AsciiUpper(char c) { return IsAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualIgnoringAsciiCase(char a, char b) { return AsciiLower(a) == AsciiLower(b); }

constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return EqualIgnoringAsciiCase(x, y);
         });
}

constexpr bool ContainsIgnoringAsciiCase(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [](char x, char y) { return EqualIgnoringAsciiCase(x, y); }) != text.end();
}

}  // namespace kiravo
