// The eight functional variants of a subdominant or dominant panel and their resolution.
#pragma once

#include <cstdint>
#include <optional>

#include "harmony/chord_catalogue.h"
#include "harmony/key_record.h"
#include "harmony/scales.h"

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

inline constexpr std::size_t FunctionVariantCount = 8;

// The variant at a position of a variant selector; none outside 0..7.
std::optional<FunctionVariant> FunctionVariantAt(int position);

enum class FunctionSide { Subdominant, Dominant };

enum class ChordQuality : int16_t { Major = 0, Minor = 1 };

// A major chord's types come from the major list, a minor chord's from the minor list.
constexpr ChordList ChordListOf(ChordQuality quality) {
  return quality == ChordQuality::Minor ? ChordList::Minor : ChordList::Major;
}

struct ResolvedFunction {
  const KeyRecord* key;  // a record of the key table, or null
  ChordQuality quality;
};

// The scale kind is read only by the dominant side's variants 2 and 3.
ResolvedFunction ResolveFunctionVariant(FunctionVariant variant, FunctionSide side,
                                        const KeyRecord& tonic, ChordQuality defaultQuality,
                                        ScaleKind scaleKind);

}  // namespace kiravo
