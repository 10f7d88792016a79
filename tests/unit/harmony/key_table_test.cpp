// The key table against its rule, written out here on its own, and the lookups over it.
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

#include "harmony/harmony.h"
#include "tests/unit/harmony/every_key.h"

namespace kiravo {
namespace {

// The letter s semitones above the root of record i.
char Above(int i, int s) { return NoteLetters[static_cast<std::size_t>((i + s) % 12)]; }

// Letters wrap at the octave while the order of the semitones stays. For i = 9 and {0, 4, 7} the
// positions 9, 13 and 16 give "aCe".
std::string LettersOf(int i, std::initializer_list<int> semitones) {
  std::string letters;
  for (int s : semitones) letters += Above(i, s);
  return letters;
}

// '1' at the first note at or above the upper octave's C, '0' everywhere else.
std::string FlagsOf(int i, std::initializer_list<int> semitones) {
  std::string flags;
  // Latches at the first note that reaches position 12, so later notes get '0' again. This needs
  // the semitones in ascending order. On a, i = 9, the major triad lies at 9, 13 and 16 and gives
  // "010", not "011".
  bool marked = false;
  for (int s : semitones) {
    const bool first = !marked && i + s >= 12;
    marked = marked || first;
    flags += first ? '1' : '0';
  }
  return flags;
}

// A fixed-width field as stored: the text, then NUL up to the width.
std::string Padded(const std::string& text, std::size_t width) {
  // The text must not be longer than the width, or the unsigned difference wraps. A triad in 4
  // bytes gets one NUL, a scale in 9 bytes gets two.
  return text + std::string(width - text.size(), '\0');
}

// Taking the array by reference keeps its length N, so the string holds the whole field, NULs
// included. A plain conversion from char* would stop at the first NUL and miss stray bytes behind
// it.
template <std::size_t N>
std::string Field(const char (&field)[N]) {
  return std::string(field, N);
}

// Semitones above the root, ascending as FlagsOf requires. The minor scale below is the natural
// one, with 8 and 10 as its last steps.
constexpr std::initializer_list<int> kMajorTriad = {0, 4, 7};
constexpr std::initializer_list<int> kMinorTriad = {0, 3, 7};
constexpr std::initializer_list<int> kMajorScale = {0, 2, 4, 5, 7, 9, 11};
constexpr std::initializer_list<int> kMinorScale = {0, 2, 3, 5, 7, 8, 10};

class KeyRecordOf : public EveryKeyTest {};

TEST_P(KeyRecordOf, RecordFollowsTheGeneratingRule) {
  const int i = index();
  const KeyRecord& r = key();
  EXPECT_EQ(r.root, Above(i, 0));
  EXPECT_EQ(Field(r.majorTriad), Padded(LettersOf(i, kMajorTriad), 4));
  EXPECT_EQ(Field(r.majorTriadFlags), Padded(FlagsOf(i, kMajorTriad), 4));
  EXPECT_EQ(Field(r.minorTriad), Padded(LettersOf(i, kMinorTriad), 4));
  EXPECT_EQ(Field(r.minorTriadFlags), Padded(FlagsOf(i, kMinorTriad), 4));
  EXPECT_EQ(Field(r.majorScale), Padded(LettersOf(i, kMajorScale), 9));
  EXPECT_EQ(Field(r.majorScaleFlags), Padded(FlagsOf(i, kMajorScale), 9));
  EXPECT_EQ(Field(r.minorScale), Padded(LettersOf(i, kMinorScale), 9));
  EXPECT_EQ(Field(r.minorScaleFlags), Padded(FlagsOf(i, kMinorScale), 9));
  EXPECT_EQ(r.dominant, Above(i, 7));
  EXPECT_EQ(r.subdominant, Above(i, 5));
  // Nine semitones up is the relative minor's root: for c that is a, and for a, 9 + 9 = 18 wraps
  // to 6, which is F.
  EXPECT_EQ(r.relative, Above(i, 9));
}

// Compares addresses, so a lookup has to return the table's own record and not an equal copy.
// FindKeyByRelative goes the other way round: given 'a' it returns the record of c.
TEST_P(KeyRecordOf, LookupsFindThisRecord) {
  const KeyRecord& r = key();
  EXPECT_EQ(FindKeyByRoot(r.root), &r);
  EXPECT_EQ(KeyIndexOf(r.root), index());
  EXPECT_EQ(FindKeyByRelative(r.relative), &r);
}

TEST_P(KeyRecordOf, RelatedKeysAreRootsOfRecords) {
  const KeyRecord& r = key();
  for (char related : {r.dominant, r.subdominant, r.relative}) {
    EXPECT_NE(FindKeyByRoot(related), nullptr) << related;
  }
}

INSTANTIATE_TEST_SUITE_P(AllKeys, KeyRecordOf, AllKeyIndices());

// With one match for each letter in both fields, neither lookup has to choose between two records.
TEST(KeyTable, EveryLetterIsRootOfOneRecordAndRelativeOfOne) {
  for (char letter : NoteLetters) {
    int roots = 0;
    int relatives = 0;
    for (const KeyRecord& r : KeyTable) {
      roots += r.root == letter;
      relatives += r.relative == letter;
    }
    EXPECT_EQ(roots, 1) << letter;
    EXPECT_EQ(relatives, 1) << letter;
  }
}

TEST(KeyTable, NamedRecordsAndFlags) {
  EXPECT_EQ(FindKeyByRoot('c'), &KeyTable[0]);
  EXPECT_EQ(FindKeyByRoot('C'), &KeyTable[1]);
  EXPECT_EQ(FindKeyByRelative('a')->root, 'c');
  EXPECT_EQ(FindKeyByRelative('f')->root, 'G');
  EXPECT_EQ(FindKeyByRelative('F')->root, 'a');
  // f and a in the lower octave, c in the upper.
  EXPECT_STREQ(FindKeyByRoot('f')->majorTriadFlags, "001");
  // The highest note of the scale on c is at position 11, just short of the upper octave, so no
  // flag is set. The minor scale on C also ends there, at 1 + 10 = 11.
  EXPECT_STREQ(FindKeyByRoot('c')->majorScaleFlags, "0000000");
  EXPECT_STREQ(FindKeyByRoot('c')->minorScaleFlags, "0000000");
  EXPECT_STREQ(FindKeyByRoot('C')->minorScaleFlags, "0000000");
}

TEST(KeyTable, EveryByteOutsideTheAlphabetFindsNothing) {
  // The counter is an int because a char could never exceed CHAR_MAX and the loop would not end.
  for (int byte = CHAR_MIN; byte <= CHAR_MAX; ++byte) {
    const char c = static_cast<char>(byte);
    if (NoteLetters.find(c) != std::string_view::npos) continue;
    EXPECT_EQ(FindKeyByRoot(c), nullptr) << byte;
    EXPECT_EQ(FindKeyByRelative(c), nullptr) << byte;
    // An unknown letter gets the same index as 'c', so this result alone can't tell the two apart;
    // FindKeyByRoot can, by its null.
    EXPECT_EQ(KeyIndexOf(c), 0) << byte;
  }
}

TEST(KeyTable, LookupsAreCaseSensitive) {
  // E and B have no sharp letter; their upper case is no pitch.
  EXPECT_EQ(FindKeyByRoot('E'), nullptr);
  EXPECT_EQ(FindKeyByRoot('B'), nullptr);
  EXPECT_EQ(KeyIndexOf('B'), 0);
  EXPECT_EQ(KeyIndexOf('d'), 2);
  EXPECT_EQ(KeyIndexOf('D'), 3);
  EXPECT_NE(FindKeyByRoot('g'), FindKeyByRoot('G'));
}

TEST(ChromaticRun, PositionsContinueCyclically) {
  // The alphabet written twice.
  constexpr std::string_view ChromaticRun = "cCdDefFgGaAbcCdDefFgGaAb";
  struct Case {
    int position;
    char letter;
  };
  // Negative positions count back from the end of the alphabet. In C++ -1 % 12 is -1, so the
  // remainder alone is no valid index; -1 must come out as 11, 'b'.
  const std::vector<Case> cases = {
      {0, 'c'}, {11, 'b'}, {12, 'c'}, {23, 'b'}, {24, 'c'}, {32, 'G'}, {-1, 'b'}, {-12, 'c'},
  };
  for (const Case& c : cases) EXPECT_EQ(LetterAtRunPosition(c.position), c.letter) << c.position;
  for (int p = 0; p < static_cast<int>(ChromaticRun.size()); ++p) {
    EXPECT_EQ(LetterAtRunPosition(p), ChromaticRun[static_cast<std::size_t>(p)]) << p;
  }
  EXPECT_EQ(ChromaticRun.substr(0, 12), NoteLetters);
  EXPECT_EQ(ChromaticRun.substr(12), NoteLetters);
  // Near the limits of int, negating or adding an octave before taking the remainder would
  // overflow. Only a valid letter is required here, not a particular one.
  for (int extreme : {INT_MIN, INT_MIN + 1, INT_MAX}) {
    EXPECT_NE(NoteLetters.find(LetterAtRunPosition(extreme)), std::string_view::npos);
  }
}

}  // namespace
}  // namespace kiravo
