// Note letters to display text, for names, long texts and arbitrary bytes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "harmony/harmony.h"

namespace kiravo {
namespace {

// In the order of NoteLetters, so a letter's position there is the index of its name here.
const std::vector<std::string> kDisplayNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                "F#", "G",  "G#", "A",  "A#", "B"};

// The display names of note letters, one by one, joined by a comma and a blank.
std::string NamesOf(const std::string& letters) {
  std::string names;
  for (char letter : letters) {
    if (!names.empty()) names += ", ";
    // Only valid for the twelve note letters. For any other character find returns npos, and the
    // index would run far outside the list.
    names += kDisplayNames[NoteLetters.find(letter)];
  }
  return names;
}

// A single letter gives its name alone, with no separator.
TEST(NoteNames, EveryLetterHasItsDisplayName) {
  for (std::size_t i = 0; i < NoteLetters.size(); ++i) {
    const std::string letter(1, NoteLetters[i]);
    EXPECT_EQ(LettersToDisplay(letter), kDisplayNames[i]);
  }
}

TEST(NoteNames, LettersToDisplayCases) {
  struct Case {
    std::string letters;
    std::string display;
  };
  const std::vector<Case> cases = {
      {"c", "C"},
      {"A", "A#"},
      {"b", "B"},
      {"cDgA", "C, D#, G, A#"},
      {"", ""},
      {"Z", "Z#"},         // any upper-case letter reads as a sharp
      {"x1 ", "X, 1,  "},  // other characters pass unchanged
      {std::string(1, '\0'), std::string(1, '\0')},
  };
  for (const Case& c : cases) EXPECT_EQ(LettersToDisplay(c.letters), c.display) << c.letters;
}

// Builds the strings length by length, each round appending every letter to the strings of the
// round before.
TEST(NoteNames, EveryLetterStringUpToThree) {
  std::vector<std::string> strings = {""};
  for (std::size_t begin = 0, length = 0; length < 3; ++length) {
    // Taken before the inner loop appends, so a round covers only [begin, end): first index 0,
    // then 1 to 12, then 13 to 156.
    const std::size_t end = strings.size();
    for (std::size_t i = begin; i < end; ++i) {
      for (char letter : NoteLetters) strings.push_back(strings[i] + letter);
    }
    begin = end;
  }
  ASSERT_EQ(strings.size(), 1u + 12u + 144u + 1728u);
  for (const std::string& letters : strings) {
    EXPECT_EQ(LettersToDisplay(letters), NamesOf(letters)) << letters;
  }
}

// Texts longer than any fixed work area are converted in full.
TEST(NoteNames, LongTextsConvertCompletely) {
  for (std::size_t n : {255u, 256u, 257u, 10000u}) {
    const std::string sharps(n, 'A');
    const std::string display = LettersToDisplay(sharps);
    // Each "A#" takes two characters and each of the n - 1 gaps two more, so 255 letters give 1018
    // characters and name i starts at 4 * i.
    ASSERT_EQ(display.size(), 4 * n - 2);
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(display.compare(4 * i, 2, "A#"), 0) << i;
  }
  // A fixed seed gives the same letters on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string letters(10000, 'c');
  for (char& c : letters) c = NoteLetters[random() % NoteLetters.size()];
  EXPECT_EQ(LettersToDisplay(letters), NamesOf(letters));
}

TEST(NoteNames, EverySingleByte) {
  // The counter is an int because a char could never exceed CHAR_MAX, and the loop would not end.
  for (int byte = CHAR_MIN; byte <= CHAR_MAX; ++byte) {
    const char c = static_cast<char>(byte);
    const bool upper = c >= 'A' && c <= 'Z';
    const bool lower = c >= 'a' && c <= 'z';
    const std::string one(1, c);
    const std::string display = LettersToDisplay(one);
    if (upper) {
      EXPECT_EQ(display, one + "#");
    } else if (lower) {
      EXPECT_EQ(display, std::string(1, static_cast<char>(c - 'a' + 'A')));
    } else {
      EXPECT_EQ(display, one) << byte;
    }
  }
}

TEST(NoteNames, ArbitraryBytesOfAnyLength) {
  std::mt19937 random(11);
  for (std::size_t n : {1u, 2u, 255u, 256u, 10000u}) {
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    std::size_t uppers = 0;
    for (char c : bytes) uppers += c >= 'A' && c <= 'Z';
    // Each upper-case byte adds a '#', and each gap adds a comma and a blank. The sizes start at
    // 1, since n - 1 is unsigned and would wrap for 0.
    EXPECT_EQ(LettersToDisplay(bytes).size(), n + uppers + 2 * (n - 1));
  }
}

}  // namespace
}  // namespace kiravo
