// The twelve key records in alphabet order and the lookups over them.
#pragma once

#include <array>
#include <cstdint>

#include "harmony/key_record.h"

namespace kiravo {

extern const std::array<KeyRecord, 12> KeyTable;

// The record at a key-list position, 0 for C to 11 for B; null outside 0..11.
const KeyRecord* KeyAt(int position);

// Linear scans in table order, exact (case-sensitive) comparison, the last match wins.
const KeyRecord* FindKeyByRoot(char letter);  // null when no record has this root
const KeyRecord* FindKeyByRelative(
    char letter);                 // the major key whose relative minor is this letter
int16_t KeyIndexOf(char letter);  // 0..11; 0 when no record matches

}  // namespace kiravo
