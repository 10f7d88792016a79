// Playing the board without the mouse: digit keys, Space on a focused panel, and the MIDI input's
// trigger notes, sustain pedal and pass-through.
#pragma once

#include <array>
#include <cstdint>

#include "board/chord_board.h"
#include "midi/chord_player.h"
#include "midi/midi_out_port.h"
#include "midi/short_message.h"

namespace kiravo {

// Each key, panel and trigger note holds its own chord: its release ends that chord only. The
// chord is the one the panel's press plays (notes, channel, octave), each at the press velocity
// (127 unless set) from a key and at the trigger note's velocity from the input.
class LivePlayer {
 public:
  LivePlayer(ChordBoard& board, ChordPlayer& player, MidiOutPort& port);

  // The velocity of digit keys and Space, taken into 1..127.
  void SetPressVelocity(int velocity);
  uint8_t PressVelocity() const { return pressVelocity_; }

  // Digit 1..7 of the top row or of the keypad: the panel it names plays until the same key goes
  // up. False for a digit that names no panel. A key that already holds its chord plays nothing.
  bool DigitDown(int digit, bool keypad);
  static bool IsPanelDigit(int digit);
  void DigitUp(int digit, bool keypad);
  // Space on a focused chord panel.
  void PanelKeyDown(int panelId);
  void PanelKeyUp(int panelId);
  // The window lost the keyboard: every chord a key holds ends, as if its key went up.
  void ReleaseKeys();

  // One whole message of the MIDI input. Trigger notes play and end their panel's chord (a
  // repeated trigger note starts its chord afresh); control 64 holds chord endings and goes on to
  // the output; every other channel message goes on to the output on the board's channel, a
  // note's note-off to the channel and device its note-on went to. A note-off ends what its key
  // started even after the lowest trigger moved: the chords it triggered, the note it passed on.
  void Input(ShortMessage message, int lowestTrigger);

 private:
  void PassOn(ShortMessage original, ShortMessage onBoardChannel);
  // A key that goes up ends what its note-ons started, whatever the lowest trigger became since.
  bool EndKey(ShortMessage noteOff);

  ChordBoard& board_;
  ChordPlayer& player_;
  MidiOutPort& port_;
  uint8_t pressVelocity_ = FullVelocity;
  // By digit 1..7: the input note that triggered that panel's chord last, -1 for none.
  std::array<int16_t, 8> triggerNotes_;
};

}  // namespace kiravo
