// The list of sounding notes, and playing and releasing whole chords.
#pragma once

#include <cstdint>
#include <deque>
#include <span>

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
  void NoteOn(MidiHandle port, int16_t channel, int16_t note, uint8_t velocity = FullVelocity);
  // Note-offs for every sounding note, first played first, each to its own opening; then empty.
  void ReleaseAll();
  // A note-on for each note in the order given, as NoteOn sends them.
  void PlayChord(MidiHandle port, int16_t channel, std::span<const int16_t> notes);

  const std::deque<SoundingNote>& SoundingNotes() const { return sounding_; }

 private:
  MidiOutPort& port_;
  std::deque<SoundingNote> sounding_;
};

}  // namespace kiravo
