// The twelve-letter pitch alphabet and the chromatic run that chords and scales are spelled from.
#pragma once

#include <string_view>

namespace kiravo {

// One letter per semitone from C: lower case the natural note, upper case the sharp above it.
inline constexpr std::string_view NoteLetters = "cCdDefFgGaAb";

// The alphabet twice; step s (1 = the root) on the key with index k sits at position k + s - 1.
inline constexpr std::string_view ChromaticRun = "cCdDefFgGaAbcCdDefFgGaAb";

// The letter at a position of the chromatic run, continuing cyclically past 24 (and below 0).
char LetterAtRunPosition(int position);

}  // namespace kiravo
