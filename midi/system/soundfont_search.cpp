/*
 * Finds a soundfont by going through the candidate paths in order and taking the first whose file
 * header fits, so a wrong path in the setting does not end the search.
 */
#include "midi/system/soundfont_search.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "midi/system/soundfont_places.h"

namespace kiravo {

std::vector<std::string> SoundfontCandidates(std::string_view setting) {
  std::vector<std::string> places;
  if (!setting.empty()) places.emplace_back(setting);
  // A variable that is set but empty counts as not set.
  if (const char* variable = std::getenv(SoundfontVariable); variable && *variable) {
    places.emplace_back(variable);
  }
  for (std::string_view place : StandardSoundfontPlaces) places.emplace_back(place);
  return places;
}

bool LooksLikeSoundfont(const std::string& path) {
  std::error_code error;
  // With the error code, a path that cannot be examined gives false instead of an exception.
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream file(path, std::ios::binary);
  // Bytes 0 to 3 hold "RIFF", 4 to 7 a size that is not checked, 8 to 11 the form; a shorter file
  // fails the read.
  std::array<char, 12> head{};
  if (!file.read(head.data(), head.size())) return false;
  const std::string_view riff(head.data(), 4);
  const std::string_view form(head.data() + 8, 4);
  return riff == "RIFF" && (form == "sfbk" || form == "DLS ");
}

std::string FindSoundfont(std::string_view setting) {
  for (const std::string& place : SoundfontCandidates(setting)) {
    if (LooksLikeSoundfont(place)) return place;
  }
  return {};
}

}  // namespace kiravo
