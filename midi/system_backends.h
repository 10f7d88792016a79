// The MIDI outputs of this machine, built-in synthesizer first, for the program's one port.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "midi/midi_output_backend.h"

namespace kiravo {

struct SystemBackendOptions {
  std::string soundfont;              // the soundfont setting; empty to search the usual places
  std::string clientName = "Kiravo";  // how Kiravo appears to the MIDI system
  bool builtInSynth = true;
};

// The built-in synthesizer, then one backend per system MIDI API that starts here (ALSA, JACK;
// WinMM and CoreMIDI elsewhere). An API that cannot start is left out without a word.
std::vector<std::unique_ptr<MidiOutputBackend>> MakeSystemBackends(
    const SystemBackendOptions& options = {});

}  // namespace kiravo
