// The eight functional variants on both sides, on every key and for every scale kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "harmony/harmony.h"
#include "tests/unit/harmony/every_key.h"

namespace kiravo {
namespace {

constexpr ChordQuality M = ChordQuality::Major;
constexpr ChordQuality m = ChordQuality::Minor;
constexpr FunctionSide S = FunctionSide::Subdominant;
constexpr FunctionSide D = FunctionSide::Dominant;

const KeyRecord& Key(char root) { return *FindKeyByRoot(root); }

// Semitones from the tonic to the root of each variant's key.
constexpr int kSubdominantInterval[8] = {5, 5, 5, 2, 2, 8, 10, 7};
constexpr int kDominantInterval[8] = {7, 7, 7, 4, 4, 10, 2, 11};

// The quality each variant gives; Default stands for the quality passed in.
enum class Expected { Default, Major, Minor, MinorUnlessRaisedSeventh };
constexpr Expected kSubdominantQuality[8] = {
    Expected::Default, Expected::Major, Expected::Minor,   Expected::Minor,
    Expected::Major,   Expected::Major, Expected::Default, Expected::Minor,
};
constexpr Expected kDominantQuality[8] = {
    Expected::Default,
    Expected::Major,
    Expected::MinorUnlessRaisedSeventh,
    Expected::MinorUnlessRaisedSeventh,
    Expected::Major,
    Expected::Major,
    Expected::Default,
    Expected::Major,
};

ChordQuality QualityOf(Expected expected, ChordQuality defaultQuality, int16_t scaleKind) {
  switch (expected) {
    case Expected::Default:
      return defaultQuality;
    case Expected::Major:
      return M;
    case Expected::Minor:
      return m;
    case Expected::MinorUnlessRaisedSeventh:
      return scaleKind >= 2 && scaleKind <= 4 ? M : m;
  }
  return defaultQuality;
}

// The variant and the scale kind at their selectors' positions, both inside their lists.
ResolvedFunction ResolveAt(int16_t variant, FunctionSide side, const KeyRecord& tonic,
                           ChordQuality defaultQuality, int16_t scaleKind) {
  return ResolveFunctionVariant(FunctionVariantAt(variant).value(), side, tonic, defaultQuality,
                                ScaleKindAt(scaleKind).value());
}

class VariantsOnEveryKey : public EveryKeyTest {};

TEST_P(VariantsOnEveryKey, EveryVariantOnBothSides) {
  for (FunctionSide side : {S, D}) {
    const int* interval = side == S ? kSubdominantInterval : kDominantInterval;
    const Expected* quality = side == S ? kSubdominantQuality : kDominantQuality;
    for (int16_t variant = 0; variant < 8; ++variant) {
      const char root = NoteLetters[static_cast<std::size_t>((index() + interval[variant]) % 12)];
      for (ChordQuality defaultQuality : {M, m}) {
        for (int16_t scaleKind = 0; scaleKind <= 4; ++scaleKind) {
          const ResolvedFunction r = ResolveAt(variant, side, key(), defaultQuality, scaleKind);
          ASSERT_NE(r.key, nullptr);
          EXPECT_EQ(r.key, FindKeyByRoot(root)) << "variant " << variant;
          EXPECT_EQ(r.quality, QualityOf(quality[variant], defaultQuality, scaleKind))
              << "variant " << variant << ", scale kind " << scaleKind;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllKeys, VariantsOnEveryKey, AllKeyIndices());

// Outside its eight items a variant selector's position names no variant.
TEST(FunctionVariantAt, OutOfRangePositionsNameNoVariant) {
  for (int16_t variant :
       {int16_t{8}, int16_t{-1}, int16_t{100}, int16_t{INT16_MIN}, int16_t{INT16_MAX}}) {
    EXPECT_EQ(FunctionVariantAt(variant), std::nullopt) << variant;
  }
}

struct Case {
  char tonic;
  FunctionSide side;
  int16_t variant;
  int16_t scaleKind;
  ChordQuality defaultQuality;
  char root;
  ChordQuality quality;
};

TEST(ResolveFunctionVariant, NamedCases) {
  const std::vector<Case> cases = {
      // Tonic C in major: F, F, Fm, Dm, D, G#, A# (default), Gm.
      {'c', S, 0, 0, M, 'f', M},
      {'c', S, 1, 0, m, 'f', M},
      {'c', S, 2, 0, M, 'f', m},
      {'c', S, 3, 0, M, 'd', m},
      {'c', S, 4, 0, m, 'd', M},
      {'c', S, 5, 0, m, 'G', M},
      {'c', S, 6, 0, m, 'A', m},
      {'c', S, 7, 0, M, 'g', m},
      // Tonic C in major: G, G, Gm, Em, E, A#, D (default), B major.
      {'c', D, 0, 0, m, 'g', m},
      {'c', D, 1, 0, m, 'g', M},
      {'c', D, 2, 0, M, 'g', m},
      {'c', D, 3, 0, M, 'e', m},
      {'c', D, 4, 0, m, 'e', M},
      {'c', D, 5, 0, m, 'A', M},
      {'c', D, 6, 0, M, 'd', M},
      {'c', D, 7, 0, m, 'b', M},
      // Harmonic minor raises the seventh: the dominant's minor variants turn major.
      {'c', D, 2, 2, m, 'g', M},
      {'c', D, 3, 2, m, 'e', M},
      // A: E -> B -> relative G#, major; D -> G -> relative E, minor.
      {'a', D, 7, 0, m, 'G', M},
      {'a', S, 7, 0, M, 'e', m},
      // F#: B -> E, with whatever quality was passed.
      {'F', S, 6, 0, M, 'e', M},
      {'F', S, 6, 0, m, 'e', m},
      // Dominant of A, minor on its root: only the natural minor keeps it minor.
      {'a', D, 2, 1, M, 'e', m},
      {'a', D, 2, 2, m, 'e', M},
      {'a', D, 2, 3, m, 'e', M},
      {'a', D, 2, 4, m, 'e', M},
  };
  for (const Case& c : cases) {
    const ResolvedFunction r =
        ResolveAt(c.variant, c.side, Key(c.tonic), c.defaultQuality, c.scaleKind);
    ASSERT_NE(r.key, nullptr);
    EXPECT_EQ(r.key->root, c.root) << c.tonic << " variant " << c.variant;
    EXPECT_EQ(r.quality, c.quality) << c.tonic << " variant " << c.variant;
  }
}

TEST(ResolveFunctionVariant, TonicOutsideTheTableGivesNoKey) {
  KeyRecord odd = Key('c');
  odd.dominant = 'x';
  odd.subdominant = '\0';
  for (FunctionSide side : {S, D}) {
    for (int16_t variant = 0; variant < 8; ++variant) {
      EXPECT_EQ(ResolveAt(variant, side, odd, M, 0).key, nullptr) << variant;
    }
  }
}

}  // namespace
}  // namespace kiravo
