// The twelve-letter pitch alphabet and the letter at any step of the chromatic run.
#pragma once

#include <string_view>

namespace kiravo {

// One letter per semitone from C: lower case the natural note, upper case the sharp above it.
inline constexpr std::string_view NoteLetters = "cCdDefFgGaAb";

// The letter at a position of the chromatic run, the alphabet repeated without end in both
// directions; step s (1 = the root) on the key with index k sits at position k + s - 1.
char LetterAtRunPosition(int position);

}  // namespace kiravo
