// Lookups over the key table.
#include "harmony/key_table.h"

namespace kiravo {
namespace {

// The last record whose one-letter field equals the letter.
const KeyRecord* LastWith(char KeyRecord::*field, char letter) {
  const KeyRecord* found = nullptr;
  for (const KeyRecord& record : KeyTable) {
    if (record.*field == letter) found = &record;
  }
  return found;
}

}  // namespace

const KeyRecord* KeyAt(int position) {
  if (position < 0 || position >= static_cast<int>(KeyTable.size())) return nullptr;
  return &KeyTable[static_cast<std::size_t>(position)];
}

const KeyRecord* FindKeyByRoot(char letter) { return LastWith(&KeyRecord::root, letter); }

const KeyRecord* FindKeyByRelative(char letter) { return LastWith(&KeyRecord::relative, letter); }

int16_t KeyIndexOf(char letter) {
  const KeyRecord* record = FindKeyByRoot(letter);
  return record == nullptr ? int16_t{0} : static_cast<int16_t>(record - KeyTable.data());
}

}  // namespace kiravo
