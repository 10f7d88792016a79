// The display text of note letters: "cDgA" is "C, D#, G, A#".
#pragma once

#include <string>
#include <string_view>

namespace kiravo {

std::string LettersToDisplay(std::string_view letters);

}  // namespace kiravo
