// Chord spelling on every key, the step lists and the items of a chord-type list.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "harmony/harmony.h"
#include "tests/unit/harmony/every_key.h"

namespace kiravo {
namespace {

// Checks chord spelling against two hand-written tables that hold each chord type's letters on C,
// in the order of the catalogue's type indices. The parameterised tests move those letters up to
// the key under test and compare them with SpellChord, so the tables and the catalogue must keep
// the same order and length. The remaining tests use literal results for chosen chords,
// out-of-range input, the step lists behind the letters and the padded texts of the chord-type
// list.
const KeyRecord& Key(char root) { return *FindKeyByRoot(root); }

// The letter k semitones above the given letter.
char Transposed(char letter, int k) {
  // The letter must be in NoteLetters and k must not be negative, since the sum is unsigned and
  // the remainder of a wrapped value would be off. 'A' is at 10, so 4 semitones up gives 14 % 12 =
  // 2, which is 'd'.
  return NoteLetters[(NoteLetters.find(letter) + static_cast<std::size_t>(k)) % 12];
}

// A row's place in its list is the type index passed to SpellChord. The letters stand in step
// order, not by pitch, and the name is also the text expected in the item list.
struct ChordRow {
  const char* name;
  const char* lettersOnC;
};

const std::vector<ChordRow> kMajorList = {
    {"dur", "ceg"},      {"6", "cega"},        {"add9", "cegd"},     {"6/9", "cegad"},
    {"sus2", "cdg"},     {"sus4", "cfg"},      {"maj7", "cegb"},     {"maj7/#5", "ceGb"},
    {"maj7/9", "cegbd"}, {"maj7/#11", "cebF"}, {"maj7/13", "cegba"}, {"maj7/9/13", "cegbda"},
    // The chords a cadence needs besides, after the first twelve.
    {"7", "cegA"},       {"9", "cegAd"},       {"7/b9", "cegAC"},    {"7/#9", "cegAD"},
    {"7/13", "cegAa"},   {"7sus4", "cfgA"},    {"+", "ceG"},         {"7/#5", "ceGA"},
    {"7/b5", "ceFA"},    {"7/9/13", "cegAda"},
};

// "m7/9", "mmaj7" and "madd11" carry the notes their names promise.
const std::vector<ChordRow> kMinorList = {
    {"moll", "cDg"},   {"m6", "cDga"},     {"m6/9", "cDgad"},     {"m7", "cDgA"},
    {"m7/b5", "cDFA"}, {"m7/9", "cDgAd"},  {"mmaj7", "cDgb"},     {"mmaj7/9", "cDgbd"},
    {"madd9", "cDgd"}, {"m7/11", "cDgAf"}, {"m7/9/11", "cDgAdf"}, {"madd11", "cDgf"},
    {"dim", "cDF"},    {"dim7", "cDFa"},   {"m9", "cDgAd"},
};

class ChordsOnEveryKey : public EveryKeyTest {};

// Each chord on key k is the chord on C moved up k semitones, including notes past position 24.
TEST_P(ChordsOnEveryKey, EveryChordTypeIsTheChordOnCTransposed) {
  const int k = index();
  for (ChordList chords : {ChordList::Major, ChordList::Minor}) {
    const std::vector<ChordRow>& list = chords == ChordList::Major ? kMajorList : kMinorList;
    // The loop below runs over the rows here, so a type added only to the catalogue would go
    // unchecked without this count. A mismatch ends the test for this key.
    ASSERT_EQ(list.size(), ChordTypeCountOf(chords));
    for (int16_t t = 0; t < static_cast<int16_t>(list.size()); ++t) {
      std::string expected = list[static_cast<std::size_t>(t)].lettersOnC;
      // Changes only the copy, letter by letter, so the order of the notes stays. For m7 on d, k
      // is 2 and "cDgA" becomes "dfac".
      for (char& letter : expected) letter = Transposed(letter, k);
      EXPECT_EQ(SpellChord(chords, t, key()), expected)
          << "list " << static_cast<int>(chords) << ", type "
          << list[static_cast<std::size_t>(t)].name;
    }
  }
}

// Type 0 of either list must agree with the triad stored in the key record, which keeps these two
// sources of the same notes in step. The stored array is compared as text up to its NUL.
TEST_P(ChordsOnEveryKey, PlainTriadsAreTheRecordsTriads) {
  EXPECT_EQ(SpellChord(ChordList::Major, 0, key()), key().majorTriad);
  EXPECT_EQ(SpellChord(ChordList::Minor, 0, key()), key().minorTriad);
}

TEST_P(ChordsOnEveryKey, AllMinorScaleKindsSelectTheMinorList) {
  for (int16_t t = 0; t < static_cast<int16_t>(MinorChordTypeCount); ++t) {
    const std::string minor = SpellChord(ChordList::Minor, t, key());
    for (ScaleKind kind :
         {ScaleKind::NaturalMinor, ScaleKind::HarmonicMinor, ScaleKind::MelodicMinorUp,
          ScaleKind::MelodicMinorDown}) {
      // The list is the only thing the scale kind may decide here: the four minor kinds must give
      // the same spelling at the same index.
      EXPECT_EQ(SpellChord(ChordListOf(kind), t, key()), minor);
    }
  }
}

TEST_P(ChordsOnEveryKey, MendedMinorTypesDifferFromTheirNeighbours) {
  constexpr ChordList Minor = ChordList::Minor;
  EXPECT_NE(SpellChord(Minor, 5, key()), SpellChord(Minor, 3, key()));  // m7/9 against m7
  EXPECT_NE(SpellChord(Minor, 6, key()), SpellChord(Minor, 7, key()));  // mmaj7 against mmaj7/9
  const std::string madd11 = SpellChord(Minor, 11, key());
  // Index 2 holds the fifth, and the search starts behind it. On C the chord is "cDgf", so only
  // 'f' is searched and 'g' is not found again.
  EXPECT_EQ(madd11.find(madd11[2], 3), std::string::npos) << "fifth twice in " << madd11;
}

// Runs the four parameterised tests above once for each key index, 48 runs in all.
INSTANTIATE_TEST_SUITE_P(AllKeys, ChordsOnEveryKey, AllKeyIndices());

TEST(SpellChord, NamedCases) {
  constexpr ChordList Major = ChordList::Major;
  constexpr ChordList Minor = ChordList::Minor;
  struct Case {
    ChordList list;
    int16_t type;
    char root;
    const char* letters;
  };
  // Expected letters are written out rather than computed with Transposed, so a mistake in that
  // helper can't hide here. A position is the root's index plus the step less one: the thirteenth
  // is step 22, and on b that is 11 + 22 - 1 = 32.
  const std::vector<Case> cases = {
      {Major, 0, 'c', "ceg"},
      {Minor, 0, 'c', "cDg"},
      {ChordListOf(ScaleKind::HarmonicMinor), 0, 'c', "cDg"},
      {Minor, 3, 'd', "dfac"},
      {Minor, 2, 'c', "cDgad"},
      {Minor, 4, 'c', "cDFA"},
      {Minor, 3, 'c', "cDgA"},
      {Major, 10, 'b', "bDFAG"},  // the thirteenth at position 32 wraps to G
      {Major, 9, 'F', "FAfc"},    // the sharp eleventh at position 24 wraps to c
      {Major, 2, 'A', "Adfc"},    // the ninth of A# is c
      {Minor, 9, 'g', "gAdfc"},   // the eleventh of G is c
      {Major, 9, 'c', "cebF"},    // steps keep their order, nothing is sorted
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpellChord(c.list, c.type, Key(c.root)), c.letters)
        << static_cast<int>(c.list) << "/" << c.type << " on " << c.root;
  }
}

// A selector position outside the five scale kinds names no list; a list value outside the two
// (a bad cast) and an index outside the list's types give nothing.
TEST(SpellChord, OutOfRangeSelectorsAndIndicesGiveNothing) {
  // Each number is used twice, first as a selector position and then cast straight to ChordList,
  // past the check that ScaleKindAt makes.
  for (int16_t selector : {int16_t{5}, int16_t{-1}, int16_t{INT16_MIN}, int16_t{INT16_MAX}}) {
    EXPECT_EQ(ScaleKindAt(selector), std::nullopt) << selector;
    const auto list = static_cast<ChordList>(selector);
    EXPECT_EQ(SpellChord(list, 0, Key('c')), "") << selector;
    EXPECT_TRUE(ChordSteps(list, 0).empty()) << selector;
  }
  for (ChordList list : {ChordList::Major, ChordList::Minor}) {
    // Tests both sides of the boundary: with 22 major types, index 21 still has steps and index 22
    // has none.
    const auto pastTheEnd = static_cast<int16_t>(ChordTypeCountOf(list));
    EXPECT_FALSE(ChordSteps(list, static_cast<int16_t>(pastTheEnd - 1)).empty());
    for (int16_t type : {int16_t{-1}, pastTheEnd, int16_t{INT16_MIN}, int16_t{INT16_MAX}}) {
      EXPECT_EQ(SpellChord(list, type, Key('c')), "") << type;
      EXPECT_TRUE(ChordSteps(list, type).empty()) << type;
    }
  }
}

TEST(SpellChord, KeyOutsideTheTableIsSpelledFromC) {
  // A copy, so the shared table keeps its root letter for the other tests.
  KeyRecord odd = Key('c');
  odd.root = 'x';
  EXPECT_EQ(SpellChord(ChordList::Major, 0, odd), "ceg");
}

// Ties the two views of a type together: one letter for each step, and steps counted from 1, which
// is the root. A step of 0 or less would lie below the root.
TEST(ChordSteps, MatchTheSpelledLetters) {
  for (ChordList list : {ChordList::Major, ChordList::Minor}) {
    for (int16_t t = 0; t < static_cast<int16_t>(ChordTypeCountOf(list)); ++t) {
      const std::span<const int16_t> steps = ChordSteps(list, t);
      EXPECT_EQ(steps.size(), SpellChord(list, t, Key('c')).size());
      // Must stop the test here, because front() on an empty span is undefined.
      ASSERT_FALSE(steps.empty());
      EXPECT_EQ(steps.front(), 1);
      for (int16_t s : steps) EXPECT_GE(s, 1);
    }
  }
}

TEST(ChordSteps, MendedMinorTypes) {
  using Steps = std::vector<int16_t>;
  // Copies the steps into a vector because std::span has no equality operator.
  auto stepsOf = [](int16_t t) {
    const std::span<const int16_t> s = ChordSteps(ChordList::Minor, t);
    return Steps(s.begin(), s.end());
  };
  // Step 15 is 14 semitones above the root, and 14 % 12 = 2 makes it the d of "cDgAd". In the same
  // way step 18 of madd11 is 17 semitones up, the f.
  EXPECT_EQ(stepsOf(5), (Steps{1, 4, 8, 11, 15}));  // m7/9
  EXPECT_EQ(stepsOf(6), (Steps{1, 4, 8, 12}));      // mmaj7
  EXPECT_EQ(stepsOf(11), (Steps{1, 4, 8, 18}));     // madd11
  EXPECT_EQ(ChordSteps(ChordList::Major, 11).size(), 6u);  // maj7/9/13, one of the longest
}

// Pads the name to 31 characters after the root and one blank. A name longer than 31 would wrap
// the unsigned subtraction and ask for an impossible string length.
std::string Item(const std::string& rootName, const std::string& name) {
  return rootName + " " + name + std::string(31 - name.size(), ' ');
}

// The blanks are counted by hand, apart from Item: "dur" leaves 31 - 3 = 28 and "maj7/9/13" leaves
// 31 - 9 = 22. Indices 11 and 12 check the seam where the major list goes on after its first
// twelve types.
TEST(ChordTypeItems, NamedCases) {
  const auto major = ChordTypeItems(ChordList::Major, Key('G'));
  ASSERT_EQ(major.size(), MajorChordTypeCount);
  EXPECT_EQ(major.front(), "G# dur" + std::string(28, ' '));
  EXPECT_EQ(major[11], "G# maj7/9/13" + std::string(22, ' '));
  EXPECT_EQ(major[12], "G# 7" + std::string(30, ' '));
  EXPECT_EQ(major.back(), "G# 7/9/13" + std::string(25, ' '));
  const auto minor = ChordTypeItems(ChordList::Minor, Key('C'));
  ASSERT_EQ(minor.size(), MinorChordTypeCount);
  EXPECT_EQ(minor.front(), "C# moll" + std::string(27, ' '));
  EXPECT_EQ(minor.back(), "C# m9" + std::string(29, ' '));
}

TEST(ChordTypeItems, EveryKeyAndList) {
  for (const KeyRecord& key : KeyTable) {
    // The root is one letter in the record but may be two characters on display, as 'G' becomes
    // "G#". The padding doesn't make up for that, so items on sharp roots are one character
    // longer.
    const std::string rootName = LettersToDisplay(std::string(1, key.root));
    for (bool minor : {false, true}) {
      const auto items = ChordTypeItems(minor ? ChordList::Minor : ChordList::Major, key);
      const std::vector<ChordRow>& rows = minor ? kMinorList : kMajorList;
      // Guards the indexing of items below, which runs to the number of rows.
      ASSERT_EQ(items.size(), rows.size());
      for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(items[i], Item(rootName, rows[i].name)) << key.root << " " << i;
      }
    }
  }
}

}  // namespace
}  // namespace kiravo
