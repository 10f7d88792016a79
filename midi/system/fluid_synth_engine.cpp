#include "midi/system/fluid_synth_engine.h"

#include <fluidsynth.h>

#include <algorithm>
#include <mutex>

namespace kiravo {

namespace {

constexpr int ChannelCount = 16;
constexpr int DrumChannel = 9;
constexpr int Periods = 3;
constexpr int Polyphony = 128;
// FluidSynth's 0.2 is faint; at 0.5 two six-note chords at full velocity still stay below clipping.
constexpr double Gain = 0.5;

// Failing drivers while probing are expected; the open error names the cause instead.
void QuietFluidLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
      fluid_set_log_function(level, nullptr, nullptr);
    }
  });
}

}  // namespace

struct FluidSynthEngine::Raw {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_audio_driver_t* driver = nullptr;
  int soundfont = FLUID_FAILED;
  std::string driverName;

  ~Raw() {
    if (driver) delete_fluid_audio_driver(driver);
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

FluidSynthEngine::FluidSynthEngine(double sampleRate) : raw_(std::make_unique<Raw>()) {
  QuietFluidLog();
  raw_->settings = new_fluid_settings();
  if (!raw_->settings) return;
  fluid_settings_setnum(raw_->settings, "synth.sample-rate", sampleRate);
  // Chords of up to seven notes, held with the pedal, leave room to spare; the default 256 voices
  // only cost memory.
  fluid_settings_setint(raw_->settings, "synth.polyphony", Polyphony);
  fluid_settings_setnum(raw_->settings, "synth.gain", Gain);
  fluid_settings_setint(raw_->settings, "audio.period-size", PeriodFrames);
  fluid_settings_setint(raw_->settings, "audio.periods", Periods);
  // Only the samples of the presets in use are read, and nothing is locked into memory.
  fluid_settings_setint(raw_->settings, "synth.dynamic-sample-loading", 1);
  fluid_settings_setint(raw_->settings, "synth.lock-memory", 0);
  raw_->synth = new_fluid_synth(raw_->settings);
}

FluidSynthEngine::~FluidSynthEngine() = default;

bool FluidSynthEngine::IsReady() const { return raw_->synth != nullptr; }

bool FluidSynthEngine::LoadSoundfont(const std::string& path) {
  if (!raw_->synth) return false;
  const int id = fluid_synth_sfload(raw_->synth, path.c_str(), 1);
  if (id == FLUID_FAILED) return false;
  raw_->soundfont = id;
  return true;
}

void FluidSynthEngine::SelectPianoEverywhere() {
  if (!raw_->synth || raw_->soundfont == FLUID_FAILED) return;
  fluid_synth_set_channel_type(raw_->synth, DrumChannel, CHANNEL_TYPE_MELODIC);
  for (int channel = 0; channel < ChannelCount; ++channel) {
    fluid_synth_program_select(raw_->synth, channel, raw_->soundfont, 0, 0);
  }
}

bool FluidSynthEngine::StartAudio(const std::vector<std::string>& drivers) {
  if (!raw_->synth || raw_->driver) return raw_->driver != nullptr;
  for (const std::string& name : drivers) {
    if (fluid_settings_setstr(raw_->settings, "audio.driver", name.c_str()) != FLUID_OK) continue;
    raw_->driver = new_fluid_audio_driver(raw_->settings, raw_->synth);
    if (raw_->driver) {
      raw_->driverName = name;
      return true;
    }
  }
  return false;
}

const std::string& FluidSynthEngine::AudioDriver() const { return raw_->driverName; }

void FluidSynthEngine::NoteOn(int channel, int key, int velocity) {
  if (raw_->synth) fluid_synth_noteon(raw_->synth, channel, key, velocity);
}

void FluidSynthEngine::NoteOff(int channel, int key) {
  if (raw_->synth) fluid_synth_noteoff(raw_->synth, channel, key);
}

void FluidSynthEngine::ControlChange(int channel, int controller, int value) {
  if (raw_->synth) fluid_synth_cc(raw_->synth, channel, controller, value);
}

void FluidSynthEngine::ProgramChange(int channel, int program) {
  if (raw_->synth) fluid_synth_program_change(raw_->synth, channel, program);
}

void FluidSynthEngine::PitchBend(int channel, int value) {
  if (raw_->synth) fluid_synth_pitch_bend(raw_->synth, channel, value);
}

void FluidSynthEngine::ChannelPressure(int channel, int value) {
  if (raw_->synth) fluid_synth_channel_pressure(raw_->synth, channel, value);
}

void FluidSynthEngine::KeyPressure(int channel, int key, int value) {
  if (raw_->synth) fluid_synth_key_pressure(raw_->synth, channel, key, value);
}

void FluidSynthEngine::SystemReset() {
  if (raw_->synth) fluid_synth_system_reset(raw_->synth);
}

void FluidSynthEngine::Silence() {
  if (!raw_->synth) return;
  fluid_synth_all_sounds_off(raw_->synth, -1);
  fluid_synth_all_notes_off(raw_->synth, -1);
}

int FluidSynthEngine::ActiveVoices() const {
  return raw_->synth ? fluid_synth_get_active_voice_count(raw_->synth) : 0;
}

void FluidSynthEngine::Render(std::span<float> left, std::span<float> right) {
  const std::size_t frames = std::min(left.size(), right.size());
  if (!raw_->synth || frames == 0) return;
  fluid_synth_write_float(raw_->synth, static_cast<int>(frames), left.data(), 0, 1, right.data(), 0,
                          1);
}

std::vector<std::string> CompiledAudioDrivers() {
  std::vector<std::string> names;
  QuietFluidLog();
  fluid_settings_t* settings = new_fluid_settings();
  if (!settings) return names;
  fluid_settings_foreach_option(
      settings, "audio.driver", &names, [](void* data, const char*, const char* option) {
        static_cast<std::vector<std::string>*>(data)->emplace_back(option);
      });
  delete_fluid_settings(settings);
  return names;
}

}  // namespace kiravo
