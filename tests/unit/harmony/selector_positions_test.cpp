// The widgets' positions turned into the typed choices of the harmony model, and the chords of
// the list each scale-kind position selects.
#include <gtest/gtest.h>

#include <optional>

#include "harmony/harmony.h"

namespace kiravo {
namespace {

TEST(SelectorPositions, InsideTheirListsOnlyAndNothingElse) {
  EXPECT_EQ(ChordListOf(*ScaleKindAt(0)), ChordList::Major);
  for (int16_t selector = 1; selector <= 4; ++selector) {
    EXPECT_EQ(ChordListOf(*ScaleKindAt(selector)), ChordList::Minor) << selector;
  }
  for (int position = 0; position < 5; ++position) {
    EXPECT_EQ(ScaleKindAt(position), static_cast<ScaleKind>(position)) << position;
  }
  for (int position = 0; position < 8; ++position) {
    EXPECT_EQ(FunctionVariantAt(position), static_cast<FunctionVariant>(position)) << position;
  }
  for (int position = 0; position < 12; ++position) {
    ASSERT_NE(KeyAt(position), nullptr) << position;
    EXPECT_EQ(KeyAt(position)->root, NoteLetters[static_cast<std::size_t>(position)]);
  }
  for (int outside : {-1, 5, 12, 32767, -32768}) {
    EXPECT_EQ(ScaleKindAt(outside), std::nullopt) << outside;
  }
  for (int outside : {-1, 12, 32767, -32768}) EXPECT_EQ(KeyAt(outside), nullptr) << outside;
  EXPECT_EQ(FunctionVariantAt(-1), std::nullopt);
  EXPECT_EQ(FunctionVariantAt(8), std::nullopt);
  EXPECT_EQ(ChordListOf(ScaleKind::Major), ChordList::Major);
  EXPECT_EQ(ChordListOf(ScaleKind::MelodicMinorDown), ChordList::Minor);
  EXPECT_EQ(ChordListOf(ChordQuality::Minor), ChordList::Minor);
}

// Every key, scale-kind position and chord type: the notes are the steps on the key's root.
TEST(TypedChoices, NotesAreTheStepsOnTheRootAtEveryPosition) {
  for (const KeyRecord& key : KeyTable) {
    for (int16_t selector = 0; selector <= 4; ++selector) {
      const ChordList list = ChordListOf(*ScaleKindAt(selector));
      for (int16_t type = 0; type < static_cast<int16_t>(ChordTypeCountOf(list)); ++type) {
        const std::vector<int16_t> notes = ChordNotes(list, type, key, 4);
        ASSERT_EQ(notes.size(), ChordSteps(list, type).size());
        for (std::size_t i = 0; i < notes.size(); ++i) {
          EXPECT_EQ(notes[i], 48 + KeyIndexOf(key.root) + ChordSteps(list, type)[i] - 1);
        }
      }
    }
  }
}

// A note past 127 is still a number here; what fits a message is the player's business.
TEST(ChordNotes, CountOnPastTheMidiRangeAndStopOutsideTheCatalogue) {
  const KeyRecord& b = *FindKeyByRoot('b');
  EXPECT_EQ(ChordNotes(ChordList::Major, 10, b, 8),
            (std::vector<int16_t>{107, 111, 114, 118, 128}));
  EXPECT_EQ(ChordNotes(ChordList::Major, 0, *FindKeyByRoot('c'), 0),
            (std::vector<int16_t>{0, 4, 7}));
  EXPECT_TRUE(
      ChordNotes(ChordList::Minor, static_cast<int16_t>(MinorChordTypeCount), b, 5).empty());
  EXPECT_TRUE(ChordNotes(ChordList::Minor, -1, b, 5).empty());
  EXPECT_TRUE(ChordNotes(static_cast<ChordList>(5), 0, b, 5).empty());
}

}  // namespace
}  // namespace kiravo
