// Every scale kind on every key, against the scales stored in the key records.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "harmony/harmony.h"
#include "tests/unit/harmony/every_key.h"

namespace kiravo {
namespace {

// The remainder wraps the octave: b at index 11 goes to 12 % 12 = 0, which is c. The letter must
// occur in NoteLetters.
char SemitoneUp(char letter) { return NoteLetters[(NoteLetters.find(letter) + 1) % 12]; }

class ScalesOnEveryKey : public EveryKeyTest {};

TEST_P(ScalesOnEveryKey, EveryKindFromTheRecordsScales) {
  const std::string root(1, key().root);
  // The records store seven letters without the closing root, so it is appended here.
  const std::string natural = std::string(key().minorScale) + root;
  std::string harmonic = natural;
  // Index 6 is the seventh step. On a, "abcdefga" becomes "abcdefGa"; melodic starts from that and
  // raises index 5 too, giving "abcdeFGa".
  harmonic[6] = SemitoneUp(harmonic[6]);
  std::string melodic = harmonic;
  melodic[5] = SemitoneUp(melodic[5]);

  EXPECT_EQ(SpellScale(0, key()), std::string(key().majorScale) + root);
  EXPECT_EQ(SpellScale(1, key()), natural);
  EXPECT_EQ(SpellScale(2, key()), harmonic);
  EXPECT_EQ(SpellScale(3, key()), melodic);
  EXPECT_EQ(SpellScale(4, key()), natural);
}

// Without this instantiation the parameterized test above would run for no key.
INSTANTIATE_TEST_SUITE_P(AllKeys, ScalesOnEveryKey, AllKeyIndices());

TEST(SpellScale, NamedCases) {
  struct Case {
    int16_t kind;
    char root;
    const char* letters;
  };
  // These spellings are written out by hand, so they do not depend on the scales in the key
  // records.
  const std::vector<Case> cases = {
      {0, 'c', "cdefgabc"}, {0, 'b', "bCDeFGAb"}, {1, 'a', "abcdefga"},
      {4, 'a', "abcdefga"}, {2, 'a', "abcdefGa"}, {3, 'a', "abcdeFGa"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpellScale(c.kind, *FindKeyByRoot(c.root)), c.letters) << c.kind << " on " << c.root;
  }
}

TEST(SpellScale, OutOfRangeKindsGiveNothing) {
  for (int16_t kind : {int16_t{5}, int16_t{-1}, int16_t{INT16_MIN}, int16_t{INT16_MAX}}) {
    EXPECT_EQ(SpellScale(kind, *FindKeyByRoot('c')), "") << kind;
  }
}

}  // namespace
}  // namespace kiravo
