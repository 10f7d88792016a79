// The eight functional variants of a subdominant or dominant panel and their resolution.
#pragma once

#include <cstdint>

#include "harmony/key_record.h"

namespace kiravo {

// The item index of a variant selector.
enum class FunctionVariant : int16_t {
  Plain = 0,           // "Subdominante (auto)" / "Dominante (auto)"
  MajorOnRoot = 1,     // S / D
  MinorOnRoot = 2,     // S(m) / D(m)
  Parallel = 3,        // S(p) / D(p)
  ParallelMajor = 4,   // S(p)# / D(p)#
  MinorRelative = 5,   // S(m-p) / D(m-p)
  Double = 6,          // SS / DD
  DoubleParallel = 7,  // SS(p) / DD(p)
};

enum class FunctionSide { Subdominant, Dominant };

enum class ChordQuality : int16_t { Major = 0, Minor = 1 };

struct ResolvedFunction {
  const KeyRecord* key;  // a record of the key table, or null
  ChordQuality quality;
};

// variant outside 0..7 acts as 0; scaleKind is read only by the dominant side's variants 2 and 3.
ResolvedFunction ResolveFunctionVariant(int16_t variant, FunctionSide side, const KeyRecord& tonic,
                                        ChordQuality defaultQuality, int16_t scaleKind);

}  // namespace kiravo
