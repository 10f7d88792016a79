// The "E-Mail Schreiben..." command: its MIDI notes, then the mail program with the author's
// address.
#pragma once

namespace kiravo {

class ChordPlayer;
class MidiOutPort;

// The notes go to the open device on channel 0 and sound until the next release.
void WriteMail(ChordPlayer& player, MidiOutPort& port);

}  // namespace kiravo
