/*
 * Finds the soundfont to load: the first readable file among the caller's setting, the environment
 * variable's path and the standard places, in that order.
 */
#include "midi/soundfont_search.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "midi/soundfont_places.h"

namespace kiravo {

std::vector<std::string> SoundfontCandidates(std::string_view setting) {
  std::vector<std::string> places;
  if (!setting.empty()) places.emplace_back(setting);
  // A variable set to nothing counts as unset.
  if (const char* variable = std::getenv(SoundfontVariable); variable && *variable) {
    places.emplace_back(variable);
  }
  for (std::string_view place : StandardSoundfontPlaces) places.emplace_back(place);
  return places;
}

bool IsReadableFile(const std::string& path) {
  // With an error code, a path that cannot be examined yields false instead of throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) &&
         std::ifstream(path, std::ios::binary).good();
}

std::string FindSoundfont(std::string_view setting) {
  for (const std::string& place : SoundfontCandidates(setting)) {
    if (IsReadableFile(place)) return place;
  }
  return {};
}

}  // namespace kiravo
