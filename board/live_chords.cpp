// The chord table of the live player and the nearest inversion on fixed arrays.
#include "board/live_chords.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "board/board_display.h"
#include "board/form_template.h"
#include "harmony/key_table.h"

namespace kiravo {

namespace {

constexpr int Octave = 12;
// The highest bottom at which the picture's top note, bottom + PictureSemitones - 1, still is a
// MIDI note.
constexpr int HighestPictureBottom = 127 - (PictureSemitones - 1);
constexpr std::size_t MaxPitches = MaxLiveChordNotes;

// Rising pitches without repeats, at most MaxPitches of them.
struct Pitches {
  std::array<int, MaxPitches> at{};
  std::size_t size = 0;
  void Normalise() {
    std::sort(at.begin(), at.begin() + static_cast<std::ptrdiff_t>(size));
    size = static_cast<std::size_t>(
        std::unique(at.begin(), at.begin() + static_cast<std::ptrdiff_t>(size)) - at.begin());
  }
  // Compares from the lowest pitch up, so that of two equally near voicings the lower one can be
  // chosen.
  bool operator<(const Pitches& other) const {
    return std::lexicographical_compare(at.begin(), at.begin() + static_cast<std::ptrdiff_t>(size),
                                        other.at.begin(),
                                        other.at.begin() + static_cast<std::ptrdiff_t>(other.size));
  }
};

// The limit applies before sorting: of a longer chord the first MaxPitches notes in the given
// order are kept, not the lowest.
Pitches PitchesOf(std::span<const int16_t> notes) {
  Pitches pitches;
  for (int16_t note : notes) {
    if (pitches.size == MaxPitches) break;
    pitches.at[pitches.size++] = note;
  }
  pitches.Normalise();
  return pitches;
}

// Rounds down for negative a too, where plain division rounds towards zero: -1 by 12 gives -1, -12
// gives -1 and -13 gives -2. b must be positive.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Puts the note at index bass lowest by lifting each other note at or below it by just enough
// octaves to lie above it. 60 64 67 with bass 1 keeps 64 and 67 and lifts 60 to 72. bass must be a
// valid index.
Pitches Inversion(std::span<const int16_t> rootPosition, std::size_t bass) {
  const int bassNote = rootPosition[bass];
  Pitches notes = PitchesOf({});
  for (std::size_t i = 0; i < rootPosition.size() && i < MaxPitches; ++i) {
    int note = rootPosition[i];
    if (i != bass && note <= bassNote) note += ((bassNote - note) / Octave + 1) * Octave;
    notes.at[notes.size++] = note;
  }
  notes.Normalise();
  return notes;
}

// The cheapest pairing of the voices, as the voicing rules count it.
int Distance(const Pitches& from, const Pitches& to) {
  // Without a previous chord every candidate costs 0, and the caller's tie rule decides.
  if (from.size == 0 || to.size == 0) return 0;
  const Pitches& larger = from.size >= to.size ? from : to;
  const Pitches& smaller = from.size >= to.size ? to : from;
  constexpr int Unreachable = std::numeric_limits<int>::max() / 2;
  // cost[j] is the cheapest sum so far with the latest voice of the larger chord paired with voice
  // j of the smaller. Pairs never cross and every voice of both chords is used: 60 64 67 70
  // against 60 65 69 costs 0 + 1 + 2 + 1 = 4.
  std::array<int, MaxPitches> cost{};
  cost.fill(Unreachable);
  for (std::size_t i = 0; i < larger.size; ++i) {
    std::array<int, MaxPitches> next{};
    next.fill(Unreachable);
    // Each step stays on the same smaller voice or moves on by one, so voice i cannot have got
    // beyond j = i.
    for (std::size_t j = 0; j < smaller.size && j <= i; ++j) {
      const int before = i == 0 ? (j == 0 ? 0 : Unreachable)
                                : std::min(cost[j], j > 0 ? cost[j - 1] : Unreachable);
      if (before >= Unreachable) continue;
      next[j] = std::min(Unreachable, before + std::abs(larger.at[i] - smaller.at[j]));
    }
    cost = next;
  }
  // Ending on the last smaller voice ensures that none was left out; the larger chord has enough
  // voices to reach it.
  return cost[smaller.size - 1];
}

// Keeps the given order, which is the order of striking, and drops notes beyond the array's room.
LiveChord ChordOf(std::span<const int16_t> notes) {
  LiveChord chord;
  for (int16_t note : notes) {
    if (chord.count == MaxLiveChordNotes) break;
    chord.notes[chord.count++] = note;
  }
  return chord;
}

// The fallback is not checked against count, so it has to be a valid position itself.
template <typename T>
std::size_t PositionOr(int position, std::size_t count, T fallback) {
  return position >= 0 && static_cast<std::size_t>(position) < count
             ? static_cast<std::size_t>(position)
             : static_cast<std::size_t>(fallback);
}

}  // namespace

// Tries up to four inversions in every octave that fits wholly into the picture and keeps the one
// with the smallest distance to previous. The result is empty when no inversion fits, and the
// caller must then choose something else.
LiveChord NearestLiveVoicing(std::span<const int16_t> rootPosition,
                             std::span<const int16_t> previous, int pictureBottom) {
  pictureBottom = std::clamp(pictureBottom, 0, HighestPictureBottom);
  const int pictureTop = pictureBottom + PictureSemitones - 1;
  const Pitches before = PitchesOf(previous);
  bool found = false;
  Pitches best;
  int bestDistance = 0;
  const std::size_t inversions = std::min<std::size_t>(rootPosition.size(), 4);
  for (std::size_t bass = 0; bass < inversions; ++bass) {
    const Pitches shape = Inversion(rootPosition, bass);
    // The division is rounded up for the lower limit and down for the upper one. With the bottom
    // at 48 and a lowest note of 64, floor(-5 / 12) = -1 moves it to 52; one octave more would
    // leave the picture. If lowest exceeds highest, the shape is too wide and the loop does not
    // run.
    const int lowest = FloorDiv(pictureBottom - shape.at[0] + Octave - 1, Octave);
    const int highest = FloorDiv(pictureTop - shape.at[shape.size - 1], Octave);
    for (int shift = lowest; shift <= highest; ++shift) {
      Pitches candidate = shape;
      for (std::size_t i = 0; i < candidate.size; ++i) candidate.at[i] += shift * Octave;
      const int distance = Distance(before, candidate);
      if (!found || distance < bestDistance || (distance == bestDistance && candidate < best)) {
        found = true;
        bestDistance = distance;
        best = candidate;
      }
    }
  }
  LiveChord chord;
  if (!found) return chord;
  for (std::size_t i = 0; i < best.size; ++i) chord.notes[i] = static_cast<int16_t>(best.at[i]);
  chord.count = best.size;
  return chord;
}

// Fills chords_, which tells the key and quality each panel shows, and then voiced_, the notes of
// every type in every key, octave and fixed voicing. Both lists get room for MaxChordTypeCount
// types; entries past the end of a list stay empty, and Notes must not look there.
LiveChordTable::LiveChordTable()
    : voiced_(2 * MaxChordTypeCount * Keys * Octaves * FixedVoicings) {
  // Which chord each panel shows depends on the key, the scale kind and its own variant alone:
  // one computation per combination, all four variants alike.
  for (std::size_t key = 0; key < Keys; ++key) {
    for (std::size_t kind = 0; kind < ScaleKindCount; ++kind) {
      for (std::size_t variant = 0; variant < FunctionVariantCount; ++variant) {
        BoardValue board;
        board.keyPosition = static_cast<int>(key);
        board.scaleKind = static_cast<ScaleKind>(kind);
        board.variants.fill(static_cast<FunctionVariant>(variant));
        const BoardDisplay display = ComputeBoard(board, {});
        for (std::size_t slot = 0; slot < ChordPanelCount; ++slot) {
          const PanelShown& shown = display.panels[*PanelIndex(ChordPanelIds[slot])];
          // The entry keeps its keyIndex of -1, by which Notes knows a panel without a chord.
          if (!shown.chord || shown.chord->key == nullptr) continue;
          chords_[slot][key][kind][variant] = {
              static_cast<int8_t>(shown.chord->key - KeyTable.data()), shown.chord->quality};
        }
      }
    }
  }
  for (ChordList list : {ChordList::Major, ChordList::Minor}) {
    for (std::size_t type = 0; type < ChordTypeCountOf(list); ++type) {
      for (std::size_t key = 0; key < Keys; ++key) {
        for (std::size_t octave = 0; octave < Octaves; ++octave) {
          const std::vector<int16_t> root =
              ChordNotes(list, static_cast<int16_t>(type), KeyTable[key],
                         static_cast<int16_t>(octave));
          // Notes uses the same bottom for the nearest inversion, octave 4 giving 48; the two have
          // to stay alike.
          const int bottom = static_cast<int>(Octave * octave);
          // Indices 0 to 4 are the voicings' own numbers; index 5 is left for the fitted root
          // position below.
          for (std::size_t voicing = 0; voicing + 1 < FixedVoicings; ++voicing) {
            voiced_[VoicedIndex(list, type, key, octave, voicing)] =
                ChordOf(VoiceChord(root, static_cast<Voicing>(voicing), {}, bottom));
          }
          voiced_[VoicedIndex(list, type, key, octave, FixedVoicings - 1)] =
              ChordOf(FitIntoPicture(root, bottom));
        }
      }
    }
  }
}

// Lays the five indices out with the voicing running fastest: major type 2, key 3, octave 4,
// voicing 1 gives ((2 * 12 + 3) * 9 + 4) * 6 + 1 = 1483. The constructor and Notes both go through
// here, so the layout can change in this one place.
std::size_t LiveChordTable::VoicedIndex(ChordList list, std::size_t type, std::size_t key,
                                        std::size_t octave, std::size_t voicing) {
  const std::size_t listIndex = list == ChordList::Minor ? 1 : 0;
  return (((listIndex * MaxChordTypeCount + type) * Keys + key) * Octaves + octave) * FixedVoicings +
         voicing;
}

LiveChord LiveChordTable::Notes(const BoardValue& board, std::size_t slot,
                                std::span<const int16_t> previous) const {
  if (slot >= ChordPanelCount) return {};
  const ChordPanel& panel = *FindChordPanel(ChordPanelIds[slot]);
  const BoardValue start;
  const std::size_t key = PositionOr(board.keyPosition, Keys, start.keyPosition);
  const std::size_t kind = PositionOr(static_cast<int>(board.scaleKind), ScaleKindCount,
                                      static_cast<int>(start.scaleKind));
  // A panel without a variant slot reads variant 0; the constructor filled its entry for every
  // variant.
  std::size_t variant = 0;
  if (const std::optional<std::size_t> variantSlot = VariantSlot(panel)) {
    variant = PositionOr(static_cast<int>(board.variants[*variantSlot]), FunctionVariantCount, 0);
  }
  // Only the common limit can be checked here, since the list is known once the entry's quality is
  // read.
  std::size_t type = PositionOr(board.chordTypes[*ChordTypeSlot(panel)], MaxChordTypeCount, 0);
  const std::size_t octave = PositionOr(board.octave, Octaves, start.octave);
  const PanelChordEntry entry = chords_[slot][key][kind][variant];
  if (entry.keyIndex < 0) return {};
  const ChordList list = ChordListOf(entry.quality);
  // A position past the end of the panel's list plays the list's first type, as the board does.
  if (type >= ChordTypeCountOf(list)) type = 0;
  const std::size_t chordKey = static_cast<std::size_t>(entry.keyIndex);
  const Voicing voicing = board.voicings[slot];
  if (voicing == Voicing::Nearest) {
    const LiveChord& root = voiced_[VoicedIndex(list, type, chordKey, octave, 0)];
    // With nothing to be near to, the chord plays as voicing 0 has it.
    if (previous.empty() || root.count == 0) return root;
    const LiveChord nearest =
        NearestLiveVoicing(root.Notes(), previous, static_cast<int>(Octave * octave));
    if (nearest.count > 0) return nearest;
    // No inversion fitted into the picture, so the root position fitted into it beforehand is
    // played.
    return voiced_[VoicedIndex(list, type, chordKey, octave, FixedVoicings - 1)];
  }
  const std::size_t fixed = static_cast<std::size_t>(voicing) + 1 < FixedVoicings
                                ? static_cast<std::size_t>(voicing)
                                : 0;
  return voiced_[VoicedIndex(list, type, chordKey, octave, fixed)];
}

}  // namespace kiravo
