// The system's MIDI ports through RtMidi: one backend per MIDI API (ALSA, WinMM, CoreMIDI). JACK
// has a client of Kiravo's own (jack_client.h).
#pragma once

#include <memory>
#include <string>

#include "midi/midi_output_backend.h"

namespace kiravo {

enum class SystemMidiApi { AlsaSequencer, WindowsMultimedia, CoreMidi };

// Null when the API is not compiled in or cannot start here (no sequencer device); nothing is
// printed then. clientName is how Kiravo appears to the MIDI system; its own ports (those of a
// client of that name) are not listed.
std::unique_ptr<MidiOutputBackend> StartRtMidiBackend(SystemMidiApi api,
                                                      const std::string& clientName);

}  // namespace kiravo
