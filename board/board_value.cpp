// The field table of the board value.
#include "board/board_value.h"

#include "board/form_template.h"

namespace kiravo {
namespace {

// Names of the text form: a file format, never translated.
constexpr std::array<std::string_view, 5> ScaleKindNames = {
    "major", "natural-minor", "harmonic-minor", "melodic-minor-up", "melodic-minor-down"};
// Compares the counts only: a name in the wrong place would still compile and give a scale kind
// another kind's word.
static_assert(ScaleKindNames.size() == ScaleKindCount, "one name per scale kind");

constexpr std::array<std::string_view, 8> VariantNames = {
    "plain",          "major-on-root",  "minor-on-root", "parallel",
    "parallel-major", "minor-relative", "double",        "double-parallel"};
// The array's length is written out, so leaving out a name would not change its size but leave an
// empty name at the end; this assertion catches a new variant, not a missing word.
static_assert(VariantNames.size() == FunctionVariantCount, "one name per variant");

constexpr std::array<std::string_view, 6> VoicingNames = {
    "root-position", "first-inversion", "second-inversion", "third-inversion", "open", "nearest"};
static_assert(VoicingNames.size() == VoicingItems.size(), "one name per voicing");

// These formats are shared by the rows below: the variant format serves four rows, the chord-type
// format six and the voicing format seven, so a change to one reaches all of its rows.
constexpr FieldFormat KeyFormat{.kind = FieldKind::Choice, .names = KeyListNames};
constexpr FieldFormat ScaleKindFormat{.kind = FieldKind::Choice, .names = ScaleKindNames};
constexpr FieldFormat VariantFormat{.kind = FieldKind::Choice, .names = VariantNames};
// The upper bound comes from the longest chord list, because a row cannot know which list its
// panel will show. A position can therefore pass here and still lie beyond a shorter list;
// ComputeBoard then counts it as the start-up position.
constexpr FieldFormat ChordTypeFormat{
    .kind = FieldKind::Number, .lowest = 0, .highest = static_cast<int>(MaxChordTypeCount) - 1};
constexpr FieldFormat VoicingFormat{.kind = FieldKind::Choice, .names = VoicingNames};
// The bounds are those of the stored position, 0 to 14, and the offset applies to the shown number
// only: stored 0 reads 1 and stored 14 reads 15.
constexpr FieldFormat ChannelFormat{
    .kind = FieldKind::Number, .lowest = 0, .highest = ChannelItemCount - 1, .shownOffset = 1};
// Without an offset the number is the position itself, so the start-up octave reads 5.
constexpr FieldFormat OctaveFormat{
    .kind = FieldKind::Number, .lowest = 0, .highest = OctaveItemCount - 1};

using V = BoardValue;

}  // namespace

// Format: NumberRow<member>(name, format) or ElementRow<array member, index>(name, format)
constexpr std::array<Field<BoardValue>, 21> BoardFields = {{
    NumberRow<&V::keyPosition>("key", KeyFormat),
    NumberRow<&V::scaleKind>("scale", ScaleKindFormat),
    ElementRow<&V::variants, 0>("variant.subdominant-left", VariantFormat),
    ElementRow<&V::variants, 1>("variant.subdominant-right", VariantFormat),
    ElementRow<&V::variants, 2>("variant.dominant-left", VariantFormat),
    ElementRow<&V::variants, 3>("variant.dominant-right", VariantFormat),
    ElementRow<&V::chordTypes, 0>("chord-type.tonic", ChordTypeFormat),
    ElementRow<&V::chordTypes, 1>("chord-type.subdominant-left", ChordTypeFormat),
    ElementRow<&V::chordTypes, 2>("chord-type.subdominant-right", ChordTypeFormat),
    ElementRow<&V::chordTypes, 3>("chord-type.dominant-left", ChordTypeFormat),
    ElementRow<&V::chordTypes, 4>("chord-type.dominant-right", ChordTypeFormat),
    ElementRow<&V::chordTypes, 5>("chord-type.tonic-parallel", ChordTypeFormat),
    ElementRow<&V::voicings, 0>("voicing.tonic-major", VoicingFormat),
    ElementRow<&V::voicings, 1>("voicing.tonic-minor", VoicingFormat),
    ElementRow<&V::voicings, 2>("voicing.subdominant-left", VoicingFormat),
    ElementRow<&V::voicings, 3>("voicing.subdominant-right", VoicingFormat),
    ElementRow<&V::voicings, 4>("voicing.dominant-left", VoicingFormat),
    ElementRow<&V::voicings, 5>("voicing.dominant-right", VoicingFormat),
    ElementRow<&V::voicings, 6>("voicing.tonic-parallel", VoicingFormat),
    NumberRow<&V::channel>("channel", ChannelFormat),
    NumberRow<&V::octave>("octave", OctaveFormat),
}};

// Works on a copy and overwrites four fields, so a field added to BoardValue survives a reset
// unless it gets a line here. The start values come from the defaults of BoardValue, which keeps
// them in one place.
BoardValue ResetBoard(const BoardValue& board) {
  const BoardValue start;
  BoardValue reset = board;
  reset.keyPosition = start.keyPosition;
  reset.scaleKind = start.scaleKind;
  reset.variants = start.variants;
  reset.voicings = start.voicings;
  return reset;
}

}  // namespace kiravo
