/*
 * Checks the constant table of the form's controls and the conversion from dialog units to pixels,
 * without a form or a board. The tests walk FormTemplate row by row to count and compare, or reach
 * one row by its id through FindControlTemplate. They share no state, so they can run in any
 * order.
 */
#include "board/form_template.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/chord_panels.h"
#include "board/control_ids.h"

namespace kiravo {
namespace {

// An id without a row gives the same empty list as a row without fixed items. The items are copied
// into strings so that whole lists can be compared and printed.
std::vector<std::string> ItemsOf(int id) {
  const ControlTemplate* row = FindControlTemplate(id);
  if (row == nullptr) return {};
  return {row->items.begin(), row->items.end()};
}

TEST(FormTemplate, FormIs617By434Pixels) {
  EXPECT_EQ(DialogUnitsToPixels(0, 0, FormWidthUnits, FormHeightUnits), (Rect{0, 0, 617, 434}));
}

// The count of ten catches a panel lost from the table, which the size checks in the loop would
// pass over silently.
TEST(FormTemplate, EveryKeyboardPanelIs197By50PixelsAndSitsWhereItsUnitsSay) {
  int panels = 0;
  for (const ControlTemplate& row : FormTemplate) {
    if (row.kind != ControlKind::KeyboardPanel) continue;
    ++panels;
    const Rect rect = DialogUnitsToPixels(row.x, row.y, row.width, row.height);
    EXPECT_EQ(rect.Width(), 197) << row.id;
    EXPECT_EQ(rect.Height(), 50) << row.id;
  }
  EXPECT_EQ(panels, 10);
  // x 72 -> 108, x 207 -> 310.5 -> 311, y 53 -> 86.125 -> 86, y 159 -> 258.375 -> 258.
  EXPECT_EQ(DialogUnitsToPixels(72, 17, 131, 31), (Rect{108, 28, 305, 78}));
  // Position and size are rounded apart and then added. Here x 207 gives 311 and the width of 131
  // gives 196.5, so 197, and the right edge is 508. Rounding the edge itself, 338 units, would
  // give 507 and a panel one pixel narrower than its neighbours.
  EXPECT_EQ(DialogUnitsToPixels(207, 53, 131, 31), (Rect{311, 86, 508, 136}));
  EXPECT_EQ(DialogUnitsToPixels(267, 159, 131, 31), (Rect{401, 258, 598, 308}));
}

TEST(FormTemplate, HalvesRoundAwayFromZero) {
  EXPECT_EQ(DialogUnitsToPixels(1, 4, 3, 12), (Rect{2, 7, 7, 27}));  // 1.5, 6.5, 4.5, 19.5
  // Rounding halves upwards would turn -1.5 into -1 and put the right edge at 1. Away from zero it
  // is -2, and adding the width of 2 gives 0.
  EXPECT_EQ(DialogUnitsToPixels(-1, -4, 1, 4), (Rect{-2, -7, 0, 0}));
}

TEST(FormTemplate, IdsAreUniqueAndEveryBoardIdIsThere) {
  std::set<int> seen;
  for (const ControlTemplate& row : FormTemplate) {
    // Rows may share NoId, so they stay out of the uniqueness check and out of the 47.
    if (row.id == NoId) continue;
    EXPECT_TRUE(seen.insert(row.id).second) << row.id;
    // Compares addresses: the lookup has to hand out the table's own row, not an equal one.
    EXPECT_EQ(FindControlTemplate(row.id), &row);
  }
  EXPECT_EQ(seen.size(), 47u);
  for (const ChordPanel& panel : ChordPanels) {
    for (int id : {panel.id, panel.chordTypeSelector, panel.variantSelector, panel.qualityLabel,
                   panel.modulationButton, panel.backArrow}) {
      if (id != NoId) {
        EXPECT_NE(FindControlTemplate(id), nullptr) << id;
      }
    }
  }
  // NoId finds nothing, although the table has rows that carry it.
  EXPECT_EQ(FindControlTemplate(NoId), nullptr);
  EXPECT_EQ(FindControlTemplate(4711), nullptr);
}

TEST(FormTemplate, TemplateOrderRunsFromTheFixedLabelsToTheInformationLine) {
  EXPECT_EQ(FormTemplate.front().text, "D");
  // Fixed indexes pin the order of the rows: one inserted or removed further up shifts these and
  // fails here.
  EXPECT_EQ(FormTemplate[7].id, ids::KeyList);
  EXPECT_EQ(FormTemplate[17].id, ids::TonicMajorPanel);
  EXPECT_EQ(FormTemplate[61].id, ids::StayOnTop);
  EXPECT_EQ(FormTemplate[61].text, "Immer im Vorderung");
  EXPECT_EQ(FormTemplate.back().kind, ControlKind::RightLabel);
}

TEST(FormTemplate, HiddenControlsAreTheUnusedInversionAndModeSelectors) {
  std::set<int> hiddenIds;
  int hidden = 0;
  for (const ControlTemplate& row : FormTemplate) {
    if (!row.hidden) {
      // A disabled control has to be hidden too. The reverse does not hold: 1058 below is hidden
      // but enabled.
      EXPECT_FALSE(row.disabled) << row.id;
      continue;
    }
    ++hidden;
    if (row.id != NoId) hiddenIds.insert(row.id);
  }
  // Ten rows but five ids: the other five hidden rows carry NoId and can only be counted.
  EXPECT_EQ(hidden, 10);
  EXPECT_EQ(hiddenIds, (std::set<int>{1058, 1071, 1072, 1073, 1074}));
  EXPECT_FALSE(FindControlTemplate(1058)->disabled);
  EXPECT_TRUE(FindControlTemplate(1074)->disabled);
}

TEST(FormTemplate, FixedItemsOfTheComboBoxes) {
  EXPECT_EQ(ItemsOf(ids::ScaleKind),
            (std::vector<std::string>{"dur", "moll (rein)", "moll (harmonisch)",
                                      "moll (melodisch hoch)", "moll (melodisch runter)"}));
  EXPECT_EQ(ItemsOf(ids::MidiOctave),
            (std::vector<std::string>{"  0", "+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8"}));
  EXPECT_EQ(ItemsOf(1058), std::vector<std::string>{"dur / moll"});

  // One sampled entry of a long list: the expected length, a position and the text there.
  struct Item {
    int id;
    std::size_t count;
    std::size_t index;
    std::string text;
  };
  const std::vector<Item> items = {
      {ids::MidiChannel, 15, 0, "1"},
      {ids::MidiChannel, 15, 14, "15"},
      {ids::SubdominantLeftVariant, 8, 0, "Subdominante (auto)"},
      {ids::SubdominantRightVariant, 8, 6, "SS Doppelsubdominate"},
      {ids::SubdominantRightVariant, 8, 7, "SS(p) Mollparallele der SS"},
      {ids::DominantLeftVariant, 8, 0, "Dominante (auto)"},
      {ids::DominantRightVariant, 8, 6, "DD Doppeldominate"},
      {ids::DominantRightVariant, 8, 7, "DD(p) Mollparallele der DD"},
      {1071, 19, 9, "->Grundstellung/Okt. 0"},
      {1072, 19, 0, "3.Umkehrung/Okt.-3"},
      {1073, 19, 18, "3.Umkehrung/Okt.3"},
      {1074, 19, 10, "1.Umkehrung/Okt.1"},
  };
  for (const Item& item : items) {
    const std::vector<std::string> actual = ItemsOf(item.id);
    // Has to stop the test on a mismatch, since the next line indexes the list without a bounds
    // check.
    ASSERT_EQ(actual.size(), item.count) << item.id;
    EXPECT_EQ(actual[item.index], item.text) << item.id;
  }
  // Filled at run time: the key list, the device list and the six chord-type selectors.
  for (int id : {ids::KeyList, ids::MidiDevice, ids::TonicChordType, ids::SubdominantLeftChordType,
                 ids::SubdominantRightChordType, ids::DominantLeftChordType,
                 ids::DominantRightChordType, ids::ParallelChordType}) {
    EXPECT_TRUE(ItemsOf(id).empty()) << id;
  }
  EXPECT_EQ(KeyListNames.front(), "C");
  // A position in the key list is the number of semitones above C, so 10 is A#.
  EXPECT_EQ(KeyListNames[10], "A#");
  EXPECT_EQ(KeyListNames.back(), "B");
}

}  // namespace
}  // namespace kiravo
