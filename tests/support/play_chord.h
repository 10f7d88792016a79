// Playing a chord type of the catalogue on a key, as the board hands a panel's chord to the player.
#pragma once

#include <cstdint>

#include "harmony/chord_catalogue.h"
#include "harmony/key_record.h"
#include "midi/chord_player.h"

namespace kiravo {

// listSelector 0 the major list, 1..4 the minor list; note = key index + 12 * octave + step - 1.
inline void PlayChordOn(ChordPlayer& player, int16_t listSelector, int16_t chordTypeIndex,
                        const KeyRecord& key, MidiHandle port, int16_t channel, int16_t octave) {
  player.PlayChord(port, channel, ChordNotes(listSelector, chordTypeIndex, key, octave));
}

}  // namespace kiravo
