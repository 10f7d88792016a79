// The typed messages of a MIDI output, sent as their bytes unless a backend takes them itself.
#include "midi/midi_output_backend.h"

#include "midi/short_message.h"

namespace kiravo {

void MidiOutputBackend::NoteOn(uint8_t channel, uint8_t note, uint8_t velocity) {
  SendBytes(NoteOnMessage(channel, note, velocity).Bytes());
}

void MidiOutputBackend::NoteOff(uint8_t channel, uint8_t note, uint8_t velocity) {
  SendBytes(NoteOffMessage(channel, note, velocity).Bytes());
}

void MidiOutputBackend::ControlChange(uint8_t channel, uint8_t controller, uint8_t value) {
  SendBytes(ControlChangeMessage(channel, controller, value).Bytes());
}

}  // namespace kiravo
