// The built-in synthesizer as a MIDI output: one device, "Interner Synthesizer", over FluidSynth.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "midi/fluid_synth_engine.h"
#include "midi/midi_output_backend.h"

namespace kiravo {

inline constexpr const char* BuiltInSynthName = "Interner Synthesizer";

struct BuiltInSynthOptions {
  std::string soundfontSetting;           // the path the user set; empty for none
  std::vector<std::string> soundfonts;    // tried in order; empty: SoundfontCandidates at open time
  std::vector<std::string> audioDrivers;  // tried in order; empty: DesktopAudioDrivers at open time
  bool offline = false;  // no audio driver at all; the caller renders through Engine()
};

// FluidSynth's drivers in the order that works on a desktop, only those compiled in, JACK only
// while a server runs.
std::vector<std::string> DesktopAudioDrivers();

class BuiltInSynthBackend final : public MidiOutputBackend {
 public:
  explicit BuiltInSynthBackend(BuiltInSynthOptions options = {});
  ~BuiltInSynthBackend() override;

  std::vector<std::string> ListDevices() override;
  // Loads the soundfont and starts the audio driver; MidiOpenNoSoundfont, MidiOpenNoAudioOutput or
  // MidiOpenSynthError when that fails.
  MidiOpenError Open(std::size_t index) override;
  // Kiravo's own messages go to the synthesizer as they are; a note-on with velocity 0 is a
  // note-off.
  void NoteOn(uint8_t channel, uint8_t note, uint8_t velocity) override;
  void NoteOff(uint8_t channel, uint8_t note, uint8_t velocity) override;
  void ControlChange(uint8_t channel, uint8_t controller, uint8_t value) override;
  // Any other message is read from its bytes; one without a status byte of its own is dropped.
  void SendBytes(std::span<const uint8_t> bytes) override;
  void Reset() override;
  // Stops the driver and frees the synthesizer with its soundfont.
  void Close() override;

  FluidSynthEngine* Engine() { return engine_.get(); }  // null while closed
  const std::string& Soundfont() const {
    return soundfont_;
  }  // the file loaded; empty while closed

 private:
  BuiltInSynthOptions options_;
  std::unique_ptr<FluidSynthEngine> engine_;
  std::string soundfont_;
};

}  // namespace kiravo
