// Resolution of a functional variant into the key and quality of a panel's chord.
#include "harmony/function_variants.h"

#include "harmony/key_table.h"

namespace kiravo {
namespace {

// FunctionVariantAt casts every position below the count, so the enumerators have to run from 0
// without a gap. A variant added after DoubleParallel must be named here and the count raised with
// it.
static_assert(FunctionVariantCount == static_cast<std::size_t>(FunctionVariant::DoubleParallel) + 1,
              "one position per variant");

char FunctionRoot(const KeyRecord& record, FunctionSide side) {
  return side == FunctionSide::Subdominant ? record.subdominant : record.dominant;
}

// The relative minor of a key, or null when there is no key.
const KeyRecord* RelativeOf(const KeyRecord* key) {
  // Null passes through, so ResolveKey can chain lookups without testing each one.
  return key == nullptr ? nullptr : FindKeyByRoot(key->relative);
}

// Finds the chord's root as a key record; major or minor is left to ResolveQuality. On the
// subdominant side of C, Plain gives F, Parallel its relative D, Double A# and DoubleParallel that
// key's relative G.
const KeyRecord* ResolveKey(FunctionVariant variant, FunctionSide side, const KeyRecord& tonic) {
  const char functionRoot = FunctionRoot(tonic, side);
  const KeyRecord* functionKey = FindKeyByRoot(functionRoot);
  switch (variant) {
    case FunctionVariant::Plain:
    case FunctionVariant::MajorOnRoot:
    case FunctionVariant::MinorOnRoot:
      return functionKey;
    case FunctionVariant::Parallel:
    case FunctionVariant::ParallelMajor:
      return RelativeOf(functionKey);
    case FunctionVariant::MinorRelative:
      // This lookup runs backwards, to the major key whose relative minor is the function's root.
      // For G, the dominant of C, that is A#.
      return FindKeyByRelative(functionRoot);
    case FunctionVariant::Double:
      return functionKey == nullptr ? nullptr : FindKeyByRoot(FunctionRoot(*functionKey, side));
    case FunctionVariant::DoubleParallel:
      return functionKey == nullptr ? nullptr
                                    : RelativeOf(FindKeyByRoot(FunctionRoot(*functionKey, side)));
  }
  // Every enumerator returns above; any other value cast to the enum lands here and resolves like
  // Plain.
  return functionKey;
}

// The dominant's minor variants turn major where the scale raises its seventh.
ChordQuality DominantMinorQuality(ScaleKind scaleKind) {
  const bool raisedSeventh = scaleKind == ScaleKind::HarmonicMinor ||
                             scaleKind == ScaleKind::MelodicMinorUp ||
                             scaleKind == ScaleKind::MelodicMinorDown;
  return raisedSeventh ? ChordQuality::Major : ChordQuality::Minor;
}

// The resolved key plays no part here, so a quality comes back even where the key is null.
ChordQuality ResolveQuality(FunctionVariant variant, FunctionSide side, ChordQuality defaultQuality,
                            ScaleKind scaleKind) {
  const bool dominant = side == FunctionSide::Dominant;
  switch (variant) {
    case FunctionVariant::Plain:
    case FunctionVariant::Double:
      return defaultQuality;
    case FunctionVariant::MajorOnRoot:
    case FunctionVariant::ParallelMajor:
    case FunctionVariant::MinorRelative:
      return ChordQuality::Major;
    case FunctionVariant::MinorOnRoot:
    case FunctionVariant::Parallel:
      // On the dominant side of A, the harmonic minor scale gives E major here and the natural
      // minor scale E minor.
      return dominant ? DominantMinorQuality(scaleKind) : ChordQuality::Minor;
    case FunctionVariant::DoubleParallel:
      return dominant ? ChordQuality::Major : ChordQuality::Minor;
  }
  return defaultQuality;
}

}  // namespace

std::optional<FunctionVariant> FunctionVariantAt(int position) {
  // The range is tested before the cast because the switches above would take a stray value for
  // Plain.
  if (position < 0 || position >= static_cast<int>(FunctionVariantCount)) return std::nullopt;
  return static_cast<FunctionVariant>(position);
}

ResolvedFunction ResolveFunctionVariant(FunctionVariant variant, FunctionSide side,
                                        const KeyRecord& tonic, ChordQuality defaultQuality,
                                        ScaleKind scaleKind) {
  return {ResolveKey(variant, side, tonic),
          ResolveQuality(variant, side, defaultQuality, scaleKind)};
}

}  // namespace kiravo
