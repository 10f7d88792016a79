/*
 * Loads FluidSynth at run time and wraps one synthesizer with its settings and, if wanted, an
 * audio driver. Calls go through one table of function pointers that the engines and
 * CompiledAudioDrivers share. An engine whose library, settings or synthesizer could not be made
 * still exists, but IsReady is false and its playing methods do nothing. SelectPianoEverywhere
 * needs the id that LoadSoundfont stores, so it comes second. The sound is then drawn either by
 * the driver from StartAudio or by the caller through Render.
 */
#include "midi/system/fluid_synth_engine.h"

#include <dlfcn.h>
#include <fluidsynth.h>

#include <algorithm>
#include <bit>
#include <mutex>
#include <optional>

namespace kiravo {

namespace {

// FluidSynth and the libraries it brings (audio servers, sound files, GLib) load with the first
// engine, not with the program: the window need not wait for them.
#define KIRAVO_FLUID_FUNCTIONS(X)                                                               \
  X(fluid_set_log_function) X(new_fluid_settings) X(delete_fluid_settings)                     \
  X(fluid_settings_setnum) X(fluid_settings_setint) X(fluid_settings_setstr)                   \
  X(fluid_settings_foreach_option) X(new_fluid_synth) X(delete_fluid_synth)                    \
  X(new_fluid_audio_driver) X(delete_fluid_audio_driver) X(fluid_synth_sfload)                 \
  X(fluid_synth_set_channel_type) X(fluid_synth_program_select) X(fluid_synth_noteon)          \
  X(fluid_synth_noteoff) X(fluid_synth_cc) X(fluid_synth_program_change)                       \
  X(fluid_synth_pitch_bend) X(fluid_synth_channel_pressure) X(fluid_synth_key_pressure)        \
  X(fluid_synth_system_reset) X(fluid_synth_all_sounds_off) X(fluid_synth_all_notes_off)       \
  X(fluid_synth_get_active_voice_count) X(fluid_synth_write_float)

// Each pointer takes its type from FluidSynth's own header. A function added to the list gets its
// pointer here and its lookup in OpenFluidLibrary, with no other place to edit.
struct FluidLibrary {
#define KIRAVO_FLUID_POINTER(name) decltype(&::name) name = nullptr;
  KIRAVO_FLUID_FUNCTIONS(KIRAVO_FLUID_POINTER)
#undef KIRAVO_FLUID_POINTER
};

// Opened once and kept to the end: FluidSynth's threads may run until the process exits.
std::optional<FluidLibrary> OpenFluidLibrary() {
  // RTLD_NOW resolves everything at once, so an unresolvable function shows as a null handle here
  // and not as a crash at a later call.
  void* handle = dlopen(KIRAVO_FLUIDSYNTH_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::nullopt;
  FluidLibrary library;
  bool complete = true;
// One missing symbol rejects the whole library, so callers test one table pointer and not each
// function.
#define KIRAVO_FLUID_SYMBOL(name)                                                 \
  library.name = std::bit_cast<decltype(library.name)>(dlsym(handle, #name));     \
  complete = complete && library.name != nullptr;
  KIRAVO_FLUID_FUNCTIONS(KIRAVO_FLUID_SYMBOL)
#undef KIRAVO_FLUID_SYMBOL
  if (!complete) return std::nullopt;
  return library;
}

// Null when FluidSynth cannot be loaded: then no engine is ready and no driver is compiled in.
const FluidLibrary* Fluid() {
  // Initialised once, even when several threads arrive together; a failed load is remembered too
  // and not tried again.
  static const std::optional<FluidLibrary> library = OpenFluidLibrary();
  return library ? &*library : nullptr;
}

constexpr int ChannelCount = 16;
constexpr int DrumChannel = 9;
constexpr int Periods = 3;
constexpr int Polyphony = 128;
// FluidSynth's 0.2 is faint; at 0.5 two six-note chords at full velocity still stay below clipping.
constexpr double Gain = 0.5;

// Failing drivers while probing are expected; the open error names the cause instead.
void QuietFluidLog(const FluidLibrary& fluid) {
  static std::once_flag once;
  std::call_once(once, [&fluid] {
    // A null handler discards the messages of its level; FLUID_PANIC is not in the list and is
    // left as it was.
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
      fluid.fluid_set_log_function(level, nullptr, nullptr);
    }
  });
}

}  // namespace

struct FluidSynthEngine::Raw {
  const FluidLibrary* fluid = Fluid();
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_audio_driver_t* driver = nullptr;
  int soundfont = FLUID_FAILED;
  std::string driverName;

  // The driver goes first because its thread still renders from the synthesizer, which in turn
  // uses the settings. Without a library all three are null, so fluid is not dereferenced.
  ~Raw() {
    if (driver) fluid->delete_fluid_audio_driver(driver);
    if (synth) fluid->delete_fluid_synth(synth);
    if (settings) fluid->delete_fluid_settings(settings);
  }
};

FluidSynthEngine::FluidSynthEngine(double sampleRate) : raw_(std::make_unique<Raw>()) {
  if (!raw_->fluid) return;
  QuietFluidLog(*raw_->fluid);
  raw_->settings = raw_->fluid->new_fluid_settings();
  if (!raw_->settings) return;
  // Must match the rate at which the samples are played: sound rendered for 44100 Hz but played at
  // 48000 Hz would be about one and a half semitones too high.
  raw_->fluid->fluid_settings_setnum(raw_->settings, "synth.sample-rate", sampleRate);
  // Chords of up to seven notes, held with the pedal, leave room to spare; the default 256 voices
  // only cost memory.
  raw_->fluid->fluid_settings_setint(raw_->settings, "synth.polyphony", Polyphony);
  raw_->fluid->fluid_settings_setnum(raw_->settings, "synth.gain", Gain);
  raw_->fluid->fluid_settings_setint(raw_->settings, "audio.period-size", PeriodFrames);
  raw_->fluid->fluid_settings_setint(raw_->settings, "audio.periods", Periods);
  // Only the samples of the presets in use are read, and nothing is locked into memory.
  raw_->fluid->fluid_settings_setint(raw_->settings, "synth.dynamic-sample-loading", 1);
  raw_->fluid->fluid_settings_setint(raw_->settings, "synth.lock-memory", 0);
  // The synthesizer takes these settings as it is created, so they have to be set before this
  // line.
  raw_->synth = raw_->fluid->new_fluid_synth(raw_->settings);
}

FluidSynthEngine::~FluidSynthEngine() = default;

bool FluidSynthEngine::IsReady() const { return raw_->synth != nullptr; }

bool FluidSynthEngine::LoadSoundfont(const std::string& path) {
  if (!raw_->synth) return false;
  // The 1 lets FluidSynth reassign the channels' presets with the new file in place. A failed load
  // keeps the stored id, so a caller can try several paths in turn.
  const int id = raw_->fluid->fluid_synth_sfload(raw_->synth, path.c_str(), 1);
  if (id == FLUID_FAILED) return false;
  raw_->soundfont = id;
  return true;
}

void FluidSynthEngine::SelectPianoEverywhere() {
  if (!raw_->synth || raw_->soundfont == FLUID_FAILED) return;
  // Left as a drum channel, channel 9 (the tenth, counted from 0) would take later program changes
  // from the percussion bank. The loop then puts bank 0, preset 0 on channels 0 to 15.
  raw_->fluid->fluid_synth_set_channel_type(raw_->synth, DrumChannel, CHANNEL_TYPE_MELODIC);
  for (int channel = 0; channel < ChannelCount; ++channel) {
    raw_->fluid->fluid_synth_program_select(raw_->synth, channel, raw_->soundfont, 0, 0);
  }
}

bool FluidSynthEngine::StartAudio(const std::vector<std::string>& drivers) {
  // With a driver already running this reports success and ignores the list; without a synthesizer
  // the driver is null and the result false.
  if (!raw_->synth || raw_->driver) return raw_->driver != nullptr;
  for (const std::string& name : drivers) {
    if (raw_->fluid->fluid_settings_setstr(raw_->settings, "audio.driver", name.c_str()) != FLUID_OK) continue;
    // A driver that starts pulls sound on its own thread from here on. One that fails gives null,
    // and the next name is tried: for pipewire, alsa, a failing pipewire leads to alsa.
    raw_->driver = raw_->fluid->new_fluid_audio_driver(raw_->settings, raw_->synth);
    if (raw_->driver) {
      raw_->driverName = name;
      return true;
    }
  }
  return false;
}

const std::string& FluidSynthEngine::AudioDriver() const { return raw_->driverName; }

void FluidSynthEngine::NoteOn(int channel, int key, int velocity) {
  if (raw_->synth) raw_->fluid->fluid_synth_noteon(raw_->synth, channel, key, velocity);
}

void FluidSynthEngine::NoteOff(int channel, int key) {
  if (raw_->synth) raw_->fluid->fluid_synth_noteoff(raw_->synth, channel, key);
}

void FluidSynthEngine::ControlChange(int channel, int controller, int value) {
  if (raw_->synth) raw_->fluid->fluid_synth_cc(raw_->synth, channel, controller, value);
}

void FluidSynthEngine::ProgramChange(int channel, int program) {
  if (raw_->synth) raw_->fluid->fluid_synth_program_change(raw_->synth, channel, program);
}

// The value is the 14-bit bend from 0 to 16383 with 8192 as the centre: data bytes 0 and 64 make 0
// | 64 << 7 = 8192, no bend.
void FluidSynthEngine::PitchBend(int channel, int value) {
  if (raw_->synth) raw_->fluid->fluid_synth_pitch_bend(raw_->synth, channel, value);
}

void FluidSynthEngine::ChannelPressure(int channel, int value) {
  if (raw_->synth) raw_->fluid->fluid_synth_channel_pressure(raw_->synth, channel, value);
}

void FluidSynthEngine::KeyPressure(int channel, int key, int value) {
  if (raw_->synth) raw_->fluid->fluid_synth_key_pressure(raw_->synth, channel, key, value);
}

void FluidSynthEngine::SystemReset() {
  if (raw_->synth) raw_->fluid->fluid_synth_system_reset(raw_->synth);
}

void FluidSynthEngine::Silence() {
  if (!raw_->synth) return;
  // The -1 addresses all channels. Sounds-off cuts voices without their release phase, even those
  // held by the pedal.
  raw_->fluid->fluid_synth_all_sounds_off(raw_->synth, -1);
  raw_->fluid->fluid_synth_all_notes_off(raw_->synth, -1);
}

int FluidSynthEngine::ActiveVoices() const {
  return raw_->synth ? raw_->fluid->fluid_synth_get_active_voice_count(raw_->synth) : 0;
}

void FluidSynthEngine::Render(std::span<float> left, std::span<float> right) {
  // Spans of 256 and 128 samples get 128 frames, and the rest of the longer one stays untouched.
  // With no synthesizer nothing is written, so the caller must clear the buffers beforehand if it
  // wants silence.
  const std::size_t frames = std::min(left.size(), right.size());
  if (!raw_->synth || frames == 0) return;
  raw_->fluid->fluid_synth_write_float(raw_->synth, static_cast<int>(frames), left.data(), 0, 1, right.data(), 0,
                          1);
}

std::vector<std::string> CompiledAudioDrivers() {
  std::vector<std::string> names;
  const FluidLibrary* fluid = Fluid();
  if (!fluid) return names;
  QuietFluidLog(*fluid);
  fluid_settings_t* settings = fluid->new_fluid_settings();
  if (!settings) return names;
  // FluidSynth calls the lambda once per driver name before this call returns; each name is copied
  // into a string, so the list outlives the temporary settings.
  fluid->fluid_settings_foreach_option(
      settings, "audio.driver", &names, [](void* data, const char*, const char* option) {
        static_cast<std::vector<std::string>*>(data)->emplace_back(option);
      });
  fluid->delete_fluid_settings(settings);
  return names;
}

}  // namespace kiravo
