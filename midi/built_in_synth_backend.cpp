/*
 * Turns MIDI output calls into calls on a FluidSynthEngine that exists only from a successful Open
 * until the next Close. Open builds the engine in a local pointer, loads the first soundfont that
 * works, starts audio unless the options say offline, and stores the engine only once all of that
 * has succeeded. Note, controller and raw byte messages go to the stored engine and are dropped
 * while there is none. Notes and controllers found in raw bytes take the same methods as direct
 * calls, so both follow the same rules.
 */
#include "midi/built_in_synth_backend.h"

#include <algorithm>
#include <utility>

#include "midi/jack_server_probe.h"
#include "midi/short_message.h"
#include "midi/soundfont_search.h"

namespace kiravo {

namespace {

struct DriverChoice {
  const char* name;
  bool needsJackServer;
};
// Format: {FluidSynth driver name, whether it needs a running JACK server}, in desktop order.
constexpr DriverChoice DesktopOrder[] = {
    {"pipewire", false}, {"pulseaudio", false}, {"jack", true},       {"alsa", false},
    {"wasapi", false},   {"dsound", false},     {"coreaudio", false},
};

}  // namespace

std::vector<std::string> DesktopAudioDrivers() {
  const std::vector<std::string> compiled = CompiledAudioDrivers();
  std::vector<std::string> drivers;
  for (const DriverChoice& choice : DesktopOrder) {
    if (std::find(compiled.begin(), compiled.end(), choice.name) == compiled.end()) continue;
    // The probe runs only when jack is compiled in, because the check above has already skipped
    // the entry otherwise.
    if (choice.needsJackServer && !JackServerRunning()) continue;
    drivers.emplace_back(choice.name);
  }
  return drivers;
}

BuiltInSynthBackend::BuiltInSynthBackend(BuiltInSynthOptions options)
    : options_(std::move(options)) {}

BuiltInSynthBackend::~BuiltInSynthBackend() = default;

std::vector<std::string> BuiltInSynthBackend::ListDevices() { return {BuiltInSynthName}; }

MidiOpenError BuiltInSynthBackend::Open(std::size_t index) {
  // Closing comes before the index check, so a failed Open of any kind, even one with a bad index,
  // leaves the backend closed.
  Close();
  if (index != 0) return MidiOpenNoSuchDevice;
  auto engine = std::make_unique<FluidSynthEngine>();
  if (!engine->IsReady()) return MidiOpenSynthError;

  const std::vector<std::string> places = options_.soundfonts.empty()
                                              ? SoundfontCandidates(options_.soundfontSetting)
                                              : options_.soundfonts;
  std::string loaded;
  for (const std::string& place : places) {
    if (LooksLikeSoundfont(place) && engine->LoadSoundfont(place)) {
      loaded = place;
      break;
    }
  }
  if (loaded.empty()) return MidiOpenNoSoundfont;
  engine->SelectPianoEverywhere();

  if (!options_.offline) {
    const std::vector<std::string> drivers =
        options_.audioDrivers.empty() ? DesktopAudioDrivers() : options_.audioDrivers;
    if (!engine->StartAudio(drivers)) return MidiOpenNoAudioOutput;
  }
  // Each early return above destroys the local engine, so Engine() stays null and Soundfont()
  // empty unless every step worked.
  engine_ = std::move(engine);
  soundfont_ = std::move(loaded);
  return MidiOpenOk;
}

void BuiltInSynthBackend::NoteOn(uint8_t channel, uint8_t note, uint8_t velocity) {
  if (!engine_) return;
  if (velocity == 0) {
    engine_->NoteOff(channel, note);
  } else {
    engine_->NoteOn(channel, note, velocity);
  }
}

// FluidSynth has no release velocity.
void BuiltInSynthBackend::NoteOff(uint8_t channel, uint8_t note, uint8_t /*velocity*/) {
  if (engine_) engine_->NoteOff(channel, note);
}

void BuiltInSynthBackend::ControlChange(uint8_t channel, uint8_t controller, uint8_t value) {
  if (engine_) engine_->ControlChange(channel, controller, value);
}

void BuiltInSynthBackend::SendBytes(std::span<const uint8_t> bytes) {
  if (!engine_ || bytes.empty()) return;
  FluidSynthEngine& engine = *engine_;
  const uint8_t status = bytes[0];
  const std::size_t length = WireLength(status);
  // A message cut short is dropped whole: 0x90 0x3C has two bytes where a note-on needs three.
  // Bytes past the message's length are ignored.
  if (length == 0 || bytes.size() < length) return;
  const uint8_t channel = ChannelBits(status);
  const uint8_t data1 = length > 1 ? DataBits(bytes[1]) : uint8_t{0};
  const uint8_t data2 = length > 2 ? DataBits(bytes[2]) : uint8_t{0};
  switch (status & 0xF0) {
    case 0x80:
      NoteOff(channel, data1, data2);
      break;
    case 0x90:
      NoteOn(channel, data1, data2);
      break;
    case 0xA0:
      engine.KeyPressure(channel, data1, data2);
      break;
    case 0xB0:
      ControlChange(channel, data1, data2);
      break;
    case 0xC0:
      engine.ProgramChange(channel, data1);
      break;
    case 0xD0:
      engine.ChannelPressure(channel, data1);
      break;
    case 0xE0:
      // The low seven bits come first on the wire: data1 0x00 and data2 0x40 give 64 << 7 = 8192,
      // the centre of the 14-bit range.
      engine.PitchBend(channel, data1 | data2 << 7);
      break;
    default:
      // The channel bits are part of the status here, so the whole byte is compared; other 0xF0 to
      // 0xFE messages do nothing.
      if (status == 0xFF) engine.SystemReset();
      break;
  }
}

void BuiltInSynthBackend::Reset() {
  if (engine_) engine_->Silence();
}

void BuiltInSynthBackend::Close() {
  engine_.reset();
  soundfont_.clear();
}

}  // namespace kiravo
