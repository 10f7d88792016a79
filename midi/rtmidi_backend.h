// The system's MIDI ports through RtMidi: one backend per MIDI API (ALSA, JACK, WinMM, CoreMIDI).
#pragma once

#include <memory>
#include <string>

#include "midi/midi_output_backend.h"

namespace kiravo {

enum class SystemMidiApi { AlsaSequencer, Jack, WindowsMultimedia, CoreMidi };

// Null when the API is not compiled in or cannot start here (no sequencer device, no JACK server);
// nothing is printed then. clientName is how Kiravo appears to the MIDI system.
std::unique_ptr<MidiOutputBackend> StartRtMidiBackend(SystemMidiApi api,
                                                      const std::string& clientName);

}  // namespace kiravo
