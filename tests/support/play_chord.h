// Playing a chord type of the catalogue on a key, as the board hands a panel's chord to the player.
#pragma once

#include <cstdint>

#include <optional>
#include <vector>

#include "harmony/chord_catalogue.h"
#include "harmony/key_record.h"
#include "harmony/scales.h"
#include "midi/chord_player.h"

namespace kiravo {

// listSelector the scale-kind position: 0 the major list, 1..4 the minor list, any other nothing;
// note = key index + 12 * octave + step - 1.
inline void PlayChordOn(ChordPlayer& player, int16_t listSelector, int16_t chordTypeIndex,
                        const KeyRecord& key, MidiHandle port, int16_t channel, int16_t octave) {
  const std::optional<ScaleKind> kind = ScaleKindAt(listSelector);
  player.PlayChord(port, channel,
                   kind ? ChordNotes(ChordListOf(*kind), chordTypeIndex, key, octave)
                        : std::vector<int16_t>());
}

}  // namespace kiravo
