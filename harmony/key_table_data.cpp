// The twelve key records in alphabet order, built from the interval lists of the plain triads and
// of the major and natural minor scales.
#include <span>
#include <string_view>

#include "harmony/chord_catalogue.h"
#include "harmony/fixed_field.h"
#include "harmony/key_table.h"
#include "harmony/note_letters.h"
#include "harmony/scales.h"

namespace kiravo {
namespace {

// The letter so many semitones above the root of record `index`.
constexpr char Above(std::size_t index, int semitones) {
  return NoteLetters[(index + static_cast<std::size_t>(semitones)) % NoteLetters.size()];
}

// One letter per step into `letters` and its octave flag into `flags`: '1' at the first note past
// B, '0' at every other; NUL after the last step.
template <std::size_t N>
constexpr void Spell(char (&letters)[N], char (&flags)[N], std::size_t index,
                     std::span<const int16_t> steps) {
  bool marked = false;
  for (std::size_t i = 0; i < N; ++i) {
    letters[i] = '\0';
    flags[i] = '\0';
    if (i >= steps.size()) continue;
    const int semitones = steps[i] - 1;
    const bool first = !marked && index + static_cast<std::size_t>(semitones) >= 12;
    marked = marked || first;
    letters[i] = Above(index, semitones);
    flags[i] = first ? '1' : '0';
  }
}

// A scale in a record: its seven steps below the octave.
constexpr std::span<const int16_t> BelowOctave(ScaleKind kind) {
  return std::span<const int16_t>(ScaleSteps[static_cast<std::size_t>(kind)]).first(7);
}

constexpr KeyRecord RecordOn(std::size_t index) {
  KeyRecord record{};
  record.root = Above(index, 0);
  Spell(record.majorTriad, record.majorTriadFlags, index, MajorTriadSteps);
  Spell(record.minorTriad, record.minorTriadFlags, index, MinorTriadSteps);
  Spell(record.majorScale, record.majorScaleFlags, index, BelowOctave(ScaleKind::Major));
  Spell(record.minorScale, record.minorScaleFlags, index, BelowOctave(ScaleKind::NaturalMinor));
  record.dominant = Above(index, 7);     // a fifth up
  record.subdominant = Above(index, 5);  // a fourth up
  record.relative = Above(index, 9);     // a major sixth up: the major key's relative minor
  return record;
}

constexpr std::array<KeyRecord, 12> Records() {
  std::array<KeyRecord, 12> records{};
  for (std::size_t i = 0; i < records.size(); ++i) records[i] = RecordOn(i);
  return records;
}

}  // namespace

constexpr std::array<KeyRecord, 12> KeyTable = Records();

namespace {

static_assert(KeyTable.size() == NoteLetters.size(), "one record per letter of the alphabet");
static_assert(std::size(KeyRecord{}.majorTriad) > MajorTriadSteps.size() &&
                  std::size(KeyRecord{}.minorTriad) > MinorTriadSteps.size() &&
                  std::size(KeyRecord{}.majorScale) > 7 && std::size(KeyRecord{}.minorScale) > 7,
              "every field keeps a NUL after its letters");

// KeyIndexOf returns a record's position, and chord spelling and note numbers add their steps to
// it as semitones. A record out of order would therefore shift every chord on its root: with the d
// and D records swapped, d would get index 3 instead of 2 and its chords would sound a semitone
// too high.
constexpr bool RootsFollowTheAlphabet() {
  for (std::size_t i = 0; i < KeyTable.size(); ++i) {
    if (KeyTable[i].root != NoteLetters[i]) return false;
  }
  return true;
}
// Evaluated while compiling, so a misplaced record stops the build. Only the root letters are
// compared; the triads, scales, flags and related keys of a record are not checked here.
static_assert(RootsFollowTheAlphabet(), "record i has root letter i");

constexpr bool EveryLetterIsTheRelativeOfOneRecord() {
  for (char letter : NoteLetters) {
    int relatives = 0;
    for (const KeyRecord& record : KeyTable) relatives += record.relative == letter;
    if (relatives != 1) return false;
  }
  return true;
}
static_assert(EveryLetterIsTheRelativeOfOneRecord(), "FindKeyByRelative finds one record");

// A field holds exactly this text, then NUL up to its width.
template <std::size_t N>
constexpr bool Holds(const char (&field)[N], std::string_view text) {
  if (FieldText(field) != text) return false;
  for (std::size_t i = text.size(); i < N; ++i) {
    if (field[i] != '\0') return false;
  }
  return true;
}

constexpr const KeyRecord& C = KeyTable[0];
static_assert(Holds(C.majorTriad, "ceg") && Holds(C.majorTriadFlags, "000") &&
                  Holds(C.minorTriad, "cDg") && Holds(C.majorScale, "cdefgab") &&
                  Holds(C.majorScaleFlags, "0000000") && Holds(C.minorScale, "cdDfgGA") &&
                  C.dominant == 'g' && C.subdominant == 'f' && C.relative == 'a',
              "C: major and minor triads and scales, G, F and A");
constexpr const KeyRecord& F = KeyTable[5];
static_assert(Holds(F.majorTriad, "fac") && Holds(F.majorTriadFlags, "001") &&
                  Holds(F.majorScale, "fgaAcde") && Holds(F.majorScaleFlags, "0000100") &&
                  F.subdominant == 'A',
              "F: the C above the octave is flagged once, B flat is the subdominant");
constexpr const KeyRecord& GSharp = KeyTable[8];
static_assert(Holds(GSharp.majorTriad, "GcD") && Holds(GSharp.majorTriadFlags, "010") &&
                  Holds(GSharp.minorTriadFlags, "001") && Holds(GSharp.minorScale, "GAbCDeF") &&
                  Holds(GSharp.minorScaleFlags, "0001000") && GSharp.relative == 'f',
              "G#: the flag falls on the first note past B");
constexpr const KeyRecord& B = KeyTable[11];
static_assert(Holds(B.minorTriad, "bdF") && Holds(B.minorTriadFlags, "010") &&
                  Holds(B.minorScale, "bCdeFga") && Holds(B.minorScaleFlags, "0100000") &&
                  B.dominant == 'F' && B.subdominant == 'e' && B.relative == 'G',
              "B: every note but the root above the octave, one flag");

}  // namespace
}  // namespace kiravo
