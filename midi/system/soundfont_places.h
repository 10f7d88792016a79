// The standard places of a General MIDI soundfont, most likely first.
#pragma once

#include <array>
#include <string_view>

namespace kiravo {

// Format: absolute path of a soundfont file that distributions install.
inline constexpr std::array<std::string_view, 4> StandardSoundfontPlaces = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/soundfonts/default.sf2",
};

}  // namespace kiravo
