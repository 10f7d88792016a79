/*
 * Collects the machine's MIDI outputs into one list that the caller owns. The built-in synthesizer
 * is optional and comes first; after it each system API is tried in table order, and those for
 * which StartRtMidiBackend returns null are skipped. The list can be empty.
 */
#include "midi/system_backends.h"

#include "midi/built_in_synth_backend.h"
#include "midi/rtmidi_backend.h"

namespace kiravo {

namespace {

// Format: system MIDI API, in the order its ports are listed.
constexpr SystemMidiApi SystemApis[] = {
    SystemMidiApi::AlsaSequencer,
    SystemMidiApi::Jack,
    SystemMidiApi::WindowsMultimedia,
    SystemMidiApi::CoreMidi,
};

}  // namespace

std::vector<std::unique_ptr<MidiOutputBackend>> MakeSystemBackends(
    const SystemBackendOptions& options) {
  std::vector<std::unique_ptr<MidiOutputBackend>> backends;
  if (options.builtInSynth) {
    BuiltInSynthOptions synth;
    synth.soundfontSetting = options.soundfont;
    backends.push_back(std::make_unique<BuiltInSynthBackend>(std::move(synth)));
  }
  for (SystemMidiApi api : SystemApis) {
    if (auto backend = StartRtMidiBackend(api, options.clientName)) {
      backends.push_back(std::move(backend));
    }
  }
  return backends;
}

}  // namespace kiravo
