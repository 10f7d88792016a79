// The major and minor chord lists, chord spelling and the filling of a chord-type list.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "harmony/key_record.h"

namespace kiravo {

struct ChordType {
  char name[32];      // blank-padded to 31 characters, then NUL
  int16_t steps[16];  // 1-based semitone counts above the root, then -1 in every remaining slot
};

struct ChordCatalogue {
  std::array<ChordType, 12> major;
  std::array<ChordType, 12> minor;
};

extern const ChordCatalogue TheChordCatalogue;

// The steps of one chord type up to its end mark; empty for a list selector outside 0..4 or an
// index outside 0..11. Selector 0 is the major list, 1 to 4 the minor list.
std::span<const int16_t> ChordSteps(int16_t listSelector, int16_t chordTypeIndex);

// One letter per step, in step order; empty for a selector outside 0..4 or an index outside 0..11.
std::string SpellChord(int16_t listSelector, int16_t chordTypeIndex, const KeyRecord& key);

// The two operations a chord-type selector needs of its list control.
class ChordTypeList {
 public:
  virtual ~ChordTypeList() = default;
  virtual void Clear() = 0;
  virtual void Append(std::string_view itemText) = 0;
};

// Empties the list and appends the twelve names of one list, each as "<root name> <name field>".
void FillChordTypeCombo(bool useMinorList, ChordTypeList& combo, const KeyRecord& key);

}  // namespace kiravo
