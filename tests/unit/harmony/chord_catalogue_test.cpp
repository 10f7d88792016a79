// Chord spelling on every key, the step lists and the filling of a chord-type list.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "harmony/harmony.h"
#include "tests/unit/harmony/every_key.h"

namespace kiravo {
namespace {

// Checks chord spelling against two written-out lists that give each chord type's letters on C,
// one for major and one for minor. The position of a row in its list is the chord type number, and
// the expected chord on another key comes from shifting each letter with Transposed. The step
// lists are then checked against the spelled letters, and the chord-type list is filled into a
// recorder whose items are compared with the same rows. Key dereferences its lookup, so it may
// only be given one of the twelve root letters.
const KeyRecord& Key(char root) { return *FindKeyByRoot(root); }

// The letter k semitones above the given letter.
char Transposed(char letter, int k) {
  // A letter's position is its semitone number: b is 11, and k = 3 gives 14 % 12 = 2, which is d.
  // Letters outside the alphabet must not be passed, as find would return npos.
  return NoteLetters[(NoteLetters.find(letter) + static_cast<std::size_t>(k)) % 12];
}

// The letters stand in the order of the chord's steps, not sorted by pitch, and a capital is the
// sharp of its letter.
struct ChordRow {
  const char* name;
  const char* lettersOnC;
};

// Rows must stay in catalogue order, since the tests use the index as the type: 0 is dur, 6 is
// maj7, 11 is maj7/9/13.
const std::vector<ChordRow> kMajorList = {
    {"dur", "ceg"},      {"6", "cega"},        {"add9", "cegd"},     {"6/9", "cegad"},
    {"sus2", "cdg"},     {"sus4", "cfg"},      {"maj7", "cegb"},     {"maj7/#5", "ceGb"},
    {"maj7/9", "cegbd"}, {"maj7/#11", "cebF"}, {"maj7/13", "cegba"}, {"maj7/9/13", "cegbda"},
};

// "m7/9", "mmaj7" and "madd11" carry the notes their names promise.
const std::vector<ChordRow> kMinorList = {
    {"moll", "cDg"},   {"m6", "cDga"},     {"m6/9", "cDgad"},     {"m7", "cDgA"},
    {"m7/b5", "cDFA"}, {"m7/9", "cDgAd"},  {"mmaj7", "cDgb"},     {"mmaj7/9", "cDgbd"},
    {"madd9", "cDgd"}, {"m7/11", "cDgAf"}, {"m7/9/11", "cDgAdf"}, {"madd11", "cDgf"},
};

class ChordsOnEveryKey : public EveryKeyTest {};

// Each chord on key k is the chord on C moved up k semitones, including notes past position 24.
TEST_P(ChordsOnEveryKey, EveryChordTypeIsTheChordOnCTransposed) {
  const int k = index();
  for (int16_t selector : {0, 1}) {
    const std::vector<ChordRow>& list = selector == 0 ? kMajorList : kMinorList;
    for (int16_t t = 0; t < 12; ++t) {
      std::string expected = list[static_cast<std::size_t>(t)].lettersOnC;
      // Shifting letter by letter keeps their order: m7/b5 is cDFA on C and acDg on A, where k is
      // 9.
      for (char& letter : expected) letter = Transposed(letter, k);
      EXPECT_EQ(SpellChord(selector, t, key()), expected)
          << "list " << selector << ", type " << list[static_cast<std::size_t>(t)].name;
    }
  }
}

TEST_P(ChordsOnEveryKey, PlainTriadsAreTheRecordsTriads) {
  // The NUL at the end of the record's field ends the comparison.
  EXPECT_EQ(SpellChord(0, 0, key()), key().majorTriad);
  EXPECT_EQ(SpellChord(1, 0, key()), key().minorTriad);
}

TEST_P(ChordsOnEveryKey, AllMinorScaleKindsSelectTheMinorList) {
  for (int16_t t = 0; t < 12; ++t) {
    const std::string minor = SpellChord(1, t, key());
    // Selector 1 is checked against kMinorList above, so equality with it covers the other three.
    for (int16_t selector : {2, 3, 4}) EXPECT_EQ(SpellChord(selector, t, key()), minor);
  }
}

TEST_P(ChordsOnEveryKey, MendedMinorTypesDifferFromTheirNeighbours) {
  EXPECT_NE(SpellChord(1, 5, key()), SpellChord(1, 3, key()));  // m7/9 against m7
  EXPECT_NE(SpellChord(1, 6, key()), SpellChord(1, 7, key()));  // mmaj7 against mmaj7/9
  const std::string madd11 = SpellChord(1, 11, key());
  // The search starts after the fifth at index 2: cDgf passes, while cDgg would fail.
  EXPECT_EQ(madd11.find(madd11[2], 3), std::string::npos) << "fifth twice in " << madd11;
}

INSTANTIATE_TEST_SUITE_P(AllKeys, ChordsOnEveryKey, AllKeyIndices());

TEST(SpellChord, NamedCases) {
  struct Case {
    int16_t selector;
    int16_t type;
    char root;
    const char* letters;
  };
  // Positions count on from the root's index: the thirteenth of B is 11 + 21 = 32, and 32 % 12 = 8
  // is G.
  const std::vector<Case> cases = {
      {0, 0, 'c', "ceg"},   {1, 0, 'c', "cDg"},    {2, 0, 'c', "cDg"},
      {1, 3, 'd', "dfac"},  {1, 2, 'c', "cDgad"},  {1, 4, 'c', "cDFA"},
      {1, 3, 'c', "cDgA"},  {0, 10, 'b', "bDFAG"},  // the thirteenth at position 32 wraps to G
      {0, 9, 'F', "FAfc"},                          // the sharp eleventh at position 24 wraps to c
      {0, 2, 'A', "Adfc"},                          // the ninth of A# is c
      {1, 9, 'g', "gAdfc"},                         // the eleventh of G is c
      {0, 9, 'c', "cebF"},                          // steps keep their order, nothing is sorted
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpellChord(c.selector, c.type, Key(c.root)), c.letters)
        << c.selector << "/" << c.type << " on " << c.root;
  }
}

TEST(SpellChord, OutOfRangeSelectorsAndIndicesGiveNothing) {
  // The values next to the valid range 0 to 4 and both extremes of the type must give an empty
  // result, not a neighbouring list.
  for (int16_t selector : {int16_t{5}, int16_t{-1}, int16_t{INT16_MIN}, int16_t{INT16_MAX}}) {
    EXPECT_EQ(SpellChord(selector, 0, Key('c')), "") << selector;
    EXPECT_TRUE(ChordSteps(selector, 0).empty()) << selector;
  }
  for (int16_t type : {int16_t{-1}, int16_t{12}, int16_t{INT16_MIN}, int16_t{INT16_MAX}}) {
    for (int16_t selector = 0; selector <= 4; ++selector) {
      EXPECT_EQ(SpellChord(selector, type, Key('c')), "") << type;
      EXPECT_TRUE(ChordSteps(selector, type).empty()) << type;
    }
  }
}

TEST(SpellChord, KeyOutsideTheTableIsSpelledFromC) {
  // Only the root of the copy changes. KeyIndexOf likewise gives 0, the index of C, for an unknown
  // letter.
  KeyRecord odd = Key('c');
  odd.root = 'x';
  EXPECT_EQ(SpellChord(0, 0, odd), "ceg");
}

TEST(ChordSteps, MatchTheSpelledLetters) {
  for (int16_t selector = 0; selector <= 4; ++selector) {
    for (int16_t t = 0; t < 12; ++t) {
      const std::span<const int16_t> steps = ChordSteps(selector, t);
      EXPECT_EQ(steps.size(), SpellChord(selector, t, Key('c')).size());
      // Must stay fatal, because front() on an empty span is undefined.
      ASSERT_FALSE(steps.empty());
      // Steps count from 1, the root itself, so a step is one more than the interval: 8 is the
      // fifth, seven semitones up.
      EXPECT_EQ(steps.front(), 1);
      for (int16_t s : steps) EXPECT_GE(s, 1);
    }
  }
}

TEST(ChordSteps, MendedMinorTypes) {
  using Steps = std::vector<int16_t>;
  // Copies the steps into a vector because std::span has no operator==.
  auto stepsOf = [](int16_t t) {
    const std::span<const int16_t> s = ChordSteps(1, t);
    return Steps(s.begin(), s.end());
  };
  EXPECT_EQ(stepsOf(5), (Steps{1, 4, 8, 11, 15}));  // m7/9
  EXPECT_EQ(stepsOf(6), (Steps{1, 4, 8, 12}));      // mmaj7
  EXPECT_EQ(stepsOf(11), (Steps{1, 4, 8, 18}));     // madd11
  EXPECT_EQ(ChordSteps(0, 11).size(), 6u);          // maj7/9/13, the longest
}

// Records the calls a chord-type selector receives.
class RecordingList : public ChordTypeList {
 public:
  void Clear() override {
    items_.clear();
    ++clears_;
  }
  // Builds a string from the view, so the item stays valid after the caller's buffer is gone.
  void Append(std::string_view itemText) override { items_.emplace_back(itemText); }

  const std::vector<std::string>& items() const { return items_; }
  int clears() const { return clears_; }

 private:
  std::vector<std::string> items_;
  int clears_ = 0;
};

// Only the chord name is padded to 31, so dur gets 28 blanks and maj7/9/13 gets 22; the root name
// adds to the length. A name over 31 characters would make the subtraction wrap.
std::string Item(const std::string& rootName, const std::string& name) {
  return rootName + " " + name + std::string(31 - name.size(), ' ');
}

TEST(FillChordTypeCombo, NamedCases) {
  RecordingList list;
  FillChordTypeCombo(false, list, Key('G'));
  ASSERT_EQ(list.items().size(), 12u);
  EXPECT_EQ(list.items().front(), "G# dur" + std::string(28, ' '));
  EXPECT_EQ(list.items().back(), "G# maj7/9/13" + std::string(22, ' '));
  // Fills the same list again: still twelve items means that the first filling was replaced.
  FillChordTypeCombo(true, list, Key('C'));
  ASSERT_EQ(list.items().size(), 12u);
  EXPECT_EQ(list.items().front(), "C# moll" + std::string(27, ' '));
}

TEST(FillChordTypeCombo, EveryKeyAndListReplacesTheItems) {
  for (const KeyRecord& key : KeyTable) {
    const std::string rootName = LettersToDisplay(std::string(1, key.root));
    for (bool minor : {false, true}) {
      RecordingList list;
      // Without a Clear this item would stay in front and make the count thirteen.
      list.Append("stale item");
      FillChordTypeCombo(minor, list, key);
      EXPECT_EQ(list.clears(), 1);
      const std::vector<ChordRow>& rows = minor ? kMinorList : kMajorList;
      ASSERT_EQ(list.items().size(), rows.size());
      for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(list.items()[i], Item(rootName, rows[i].name)) << key.root << " " << i;
      }
    }
  }
}

}  // namespace
}  // namespace kiravo
