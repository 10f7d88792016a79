// A test fixture that runs once for each of the twelve key records.
#pragma once

#include <gtest/gtest.h>

#include "harmony/key_table.h"

namespace kiravo {

class EveryKeyTest : public ::testing::TestWithParam<int> {
 protected:
  int index() const { return GetParam(); }
  const KeyRecord& key() const { return KeyTable[static_cast<std::size_t>(GetParam())]; }
};

// The parameters of a fixture derived from EveryKeyTest: the record indices 0 to 11.
inline auto AllKeyIndices() { return ::testing::Range(0, 12); }

}  // namespace kiravo
