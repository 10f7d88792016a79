// Conversion between note letters ("cDgA") and their display text ("C, D#, G, A#").
#pragma once

#include <string>
#include <string_view>

namespace kiravo {

std::string LettersToDisplay(std::string_view letters);
std::string DisplayToLetters(std::string_view display);

}  // namespace kiravo
