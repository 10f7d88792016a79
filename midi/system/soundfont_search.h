// Where the built-in synthesizer looks for its General MIDI soundfont.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kiravo {

// The environment variable that names a soundfont when no setting does.
inline constexpr const char* SoundfontVariable = "KIRAVO_SOUNDFONT";

// First place first: the setting (when given), the variable (when set), then the standard places.
std::vector<std::string> SoundfontCandidates(std::string_view setting);
// Whether the path names a readable file that opens as a SoundFont (RIFF "sfbk") or DLS (RIFF
// "DLS "); anything else is never handed to the synthesizer's parsers.
bool LooksLikeSoundfont(const std::string& path);
// The first candidate that looks like a soundfont; empty when there is none.
std::string FindSoundfont(std::string_view setting);

}  // namespace kiravo
