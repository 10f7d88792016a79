// The key signatures of the twelve major and minor keys.
#include "harmony/notation.h"

namespace kiravo {

// Format: {major, minor} signature of the key on pitch class 0 (C) to 11 (B); sharps positive.
constexpr std::array<SignatureRow, 12> KeySignatures{{
    {0, -3},   // C major, C minor
    {-5, 4},   // Db major, C# minor
    {2, -1},   // D major, D minor
    {-3, -6},  // Eb major, Eb minor
    {4, 1},    // E major, E minor
    {-1, -4},  // F major, F minor
    {6, 3},    // F# major, F# minor
    {1, -2},   // G major, G minor
    {-4, 5},   // Ab major, G# minor
    {3, 0},    // A major, A minor
    {-2, -5},  // Bb major, Bb minor
    {5, 2},    // B major, B minor
}};

namespace {

// Fifths above C of the major key (of the relative major for a minor key), 0..11.
constexpr int FifthsAboveC(int pitchClass, bool minor) {
  const int major = minor ? (pitchClass + 3) % 12 : pitchClass;
  return major * 7 % 12;
}

// Each signature is one of the key's two spellings, the one with fewer accidentals; of the keys
// with six each way, F# major (as key lists name it) and Eb minor.
constexpr bool Simplest(int signature, int fifths, bool minor) {
  if (signature != fifths && signature != fifths - 12) return false;
  if (fifths == 6) return signature == (minor ? -6 : 6);
  return signature > -6 && signature < 6;
}

constexpr bool SignaturesAreTheSimplestSpellings() {
  for (int pc = 0; pc < 12; ++pc) {
    if (!Simplest(KeySignatures[pc].major, FifthsAboveC(pc, false), false)) return false;
    if (!Simplest(KeySignatures[pc].minor, FifthsAboveC(pc, true), true)) return false;
  }
  return true;
}

}  // namespace

static_assert(KeySignatures.size() == 12, "one row per pitch class");
static_assert(SignaturesAreTheSimplestSpellings(), "every key spelled with the fewest accidentals");

}  // namespace kiravo
