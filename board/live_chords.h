// The board's chords for a player that must not allocate: every chord a panel can play, worked out
// once by the board's own computation, then looked up per press.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "board/board_value.h"
#include "board/chord_panels.h"
#include "harmony/chord_catalogue.h"
#include "harmony/function_variants.h"
#include "harmony/scales.h"
#include "harmony/voicing.h"

namespace kiravo {

// Room enough for the longest chord type of the catalogue.
inline constexpr std::size_t MaxLiveChordNotes = 12;

// The notes of one press, in the order they are struck when together.
struct LiveChord {
  std::array<int16_t, MaxLiveChordNotes> notes{};
  std::size_t count = 0;
  std::span<const int16_t> Notes() const { return {notes.data(), count}; }
  friend bool operator==(const LiveChord& a, const LiveChord& b) {
    return std::equal(a.Notes().begin(), a.Notes().end(), b.Notes().begin(), b.Notes().end());
  }
};

// Nah an der vorigen without allocation: the inversion nearest to `previous`, as VoiceChord finds
// it for the same chord, previous chord and picture.
LiveChord NearestLiveVoicing(std::span<const int16_t> rootPosition,
                             std::span<const int16_t> previous, int pictureBottom);

// Built once off the audio thread (it allocates and takes a few milliseconds); afterwards it only
// reads, from any thread.
class LiveChordTable {
 public:
  LiveChordTable();

  // What a press of chord slot 0..6 (the trigger order) plays on the board after `previous` (the
  // chord played last, empty when none): exactly the notes of the board's computation. Empty where
  // the panel shows no chord. Out-of-range positions count as their start-up positions.
  LiveChord Notes(const BoardValue& board, std::size_t slot,
                  std::span<const int16_t> previous) const;

 private:
  static constexpr std::size_t Keys = 12;
  static constexpr std::size_t Octaves = 9;
  // Every voicing but Nah an der vorigen, then the fitted root position it falls back to.
  static constexpr std::size_t FixedVoicings = 6;

  struct PanelChordEntry {
    int8_t keyIndex = -1;  // the chord's key in the key table; -1: the panel shows no chord
    ChordQuality quality = ChordQuality::Major;
  };
  static std::size_t VoicedIndex(ChordList list, std::size_t type, std::size_t key,
                                 std::size_t octave, std::size_t voicing);

  // [slot][key][scale kind][variant]
  std::array<std::array<std::array<std::array<PanelChordEntry, FunctionVariantCount>,
                                   ScaleKindCount>,
                        Keys>,
             ChordPanelCount>
      chords_{};
  // [list][type][key][octave][voicing], see VoicedIndex
  std::vector<LiveChord> voiced_;
};

}  // namespace kiravo
