// Lookups over the key table.
#include "harmony/key_table.h"

namespace kiravo {

const KeyRecord* FindKeyByRoot(char letter) {
  const KeyRecord* found = nullptr;
  for (const KeyRecord& record : KeyTable) {
    if (record.root == letter) found = &record;
  }
  return found;
}

const KeyRecord* FindKeyByRelative(char letter) {
  const KeyRecord* found = nullptr;
  for (const KeyRecord& record : KeyTable) {
    if (record.relative == letter) found = &record;
  }
  return found;
}

int16_t KeyIndexOf(char letter) {
  int16_t index = 0;
  for (std::size_t i = 0; i < KeyTable.size(); ++i) {
    if (KeyTable[i].root == letter) index = static_cast<int16_t>(i);
  }
  return index;
}

}  // namespace kiravo
