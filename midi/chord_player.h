// The list of sounding notes, and playing and releasing whole chords.
#pragma once

#include <cstdint>
#include <deque>

#include "harmony/key_record.h"
#include "midi/midi_out_port.h"

namespace kiravo {

struct SoundingNote {
  MidiHandle port;  // the opening that got the note-on; NoMidiHandle when the port was closed
  int16_t channel;
  int16_t note;
};

class ChordPlayer {
 public:
  explicit ChordPlayer(MidiOutPort& port);

  // Records the note, then sends its note-on to that opening. A note outside 0..127 or a channel
  // outside 0..15 fits no message: it is neither recorded nor sent.
  void NoteOn(MidiHandle port, int16_t note, int16_t channel, uint8_t velocity = FullVelocity);
  // Note-offs for every sounding note, first played first, each to its own opening; then empty.
  void ReleaseAll();
  // listSelector 0 the major list, 1..4 the minor list; note = key index + 12 * octave + step - 1.
  void PlayChord(int16_t listSelector, int16_t chordTypeIndex, const KeyRecord& key,
                 MidiHandle port, int16_t channel, int16_t octave);

  const std::deque<SoundingNote>& SoundingNotes() const { return sounding_; }

 private:
  MidiOutPort& port_;
  std::deque<SoundingNote> sounding_;
};

}  // namespace kiravo
