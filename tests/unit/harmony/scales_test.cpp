// Every scale kind on every key, against the scales stored in the key records.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "harmony/harmony.h"
#include "tests/unit/harmony/every_key.h"

namespace kiravo {
namespace {

// Derives the expected minor forms from the stored natural minor by raising single letters, then
// compares them with SpellScale. A second suite pins a few scales as literals, so an error in the
// key records can't hide in both sides. A third probes positions outside the list. Raising a
// letter wraps from b round to c.
char SemitoneUp(char letter) { return NoteLetters[(NoteLetters.find(letter) + 1) % 12]; }

class ScalesOnEveryKey : public EveryKeyTest {};

TEST_P(ScalesOnEveryKey, EveryKindFromTheRecordsScales) {
  const std::string root(1, key().root);
  // The stored scale has seven letters; the root added at the end closes the octave, as in abcdefg
  // + a.
  const std::string natural = std::string(key().minorScale) + root;
  std::string harmonic = natural;
  harmonic[6] = SemitoneUp(harmonic[6]);
  std::string melodic = harmonic;
  // Starts from the harmonic form, so the seventh is already raised: abcdefGa becomes abcdeFGa.
  melodic[5] = SemitoneUp(melodic[5]);

  EXPECT_EQ(SpellScale(ScaleKind::Major, key()), std::string(key().majorScale) + root);
  EXPECT_EQ(SpellScale(ScaleKind::NaturalMinor, key()), natural);
  EXPECT_EQ(SpellScale(ScaleKind::HarmonicMinor, key()), harmonic);
  EXPECT_EQ(SpellScale(ScaleKind::MelodicMinorUp, key()), melodic);
  EXPECT_EQ(SpellScale(ScaleKind::MelodicMinorDown, key()), natural);
}

INSTANTIATE_TEST_SUITE_P(AllKeys, ScalesOnEveryKey, AllKeyIndices());

TEST(SpellScale, NamedCases) {
  struct Case {
    ScaleKind kind;
    char root;
    const char* letters;
  };
  const std::vector<Case> cases = {
      {ScaleKind::Major, 'c', "cdefgabc"},
      {ScaleKind::Major, 'b', "bCDeFGAb"},
      {ScaleKind::NaturalMinor, 'a', "abcdefga"},
      {ScaleKind::MelodicMinorDown, 'a', "abcdefga"},
      {ScaleKind::HarmonicMinor, 'a', "abcdefGa"},
      {ScaleKind::MelodicMinorUp, 'a', "abcdeFGa"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpellScale(c.kind, *FindKeyByRoot(c.root)), c.letters)
        << static_cast<int>(c.kind) << " on " << c.root;
  }
}

// A position outside the five names no kind; a kind outside them (a bad cast) spells nothing.
TEST(SpellScale, OutOfRangeKindsGiveNothing) {
  // 5 is the first position past the list, -1 the last one before it; the other two are the ends
  // of int16_t.
  for (int16_t kind : {int16_t{5}, int16_t{-1}, int16_t{INT16_MIN}, int16_t{INT16_MAX}}) {
    EXPECT_EQ(ScaleKindAt(kind), std::nullopt) << kind;
    EXPECT_EQ(SpellScale(static_cast<ScaleKind>(kind), *FindKeyByRoot('c')), "") << kind;
  }
}

}  // namespace
}  // namespace kiravo
