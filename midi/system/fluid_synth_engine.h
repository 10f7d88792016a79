// The FluidSynth engine behind the built-in synthesizer: settings, synthesizer, soundfont, driver.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kiravo {

class FluidSynthEngine {
 public:
  static constexpr double SampleRate = 48000.0;
  static constexpr int PeriodFrames = 256;  // about 5 ms at 48 kHz

  // Settings and an empty synthesizer at this rate (a JACK server's own); check IsReady().
  explicit FluidSynthEngine(double sampleRate = SampleRate);
  ~FluidSynthEngine();
  FluidSynthEngine(const FluidSynthEngine&) = delete;
  FluidSynthEngine& operator=(const FluidSynthEngine&) = delete;

  bool IsReady() const;
  // False when the file is not a soundfont FluidSynth can load.
  bool LoadSoundfont(const std::string& path);
  // Program 0 of the loaded soundfont, bank 0, on all sixteen channels (also the drum channel).
  void SelectPianoEverywhere();
  // Starts the first driver of the list that works; false when none does.
  bool StartAudio(const std::vector<std::string>& drivers);
  const std::string& AudioDriver() const;  // empty while no driver runs

  void NoteOn(int channel, int key, int velocity);
  void NoteOff(int channel, int key);
  void ControlChange(int channel, int controller, int value);
  void ProgramChange(int channel, int program);
  void PitchBend(int channel, int value);
  void ChannelPressure(int channel, int value);
  void KeyPressure(int channel, int key, int value);
  void SystemReset();
  // Every voice on every channel stops at once.
  void Silence();
  int ActiveVoices() const;

  // Renders the next frames without any driver (in Kiravo's JACK client, or offline); both spans
  // have the same length.
  void Render(std::span<float> left, std::span<float> right);

 private:
  struct Raw;
  std::unique_ptr<Raw> raw_;
};

// The FluidSynth audio drivers this build knows, by name.
std::vector<std::string> CompiledAudioDrivers();

}  // namespace kiravo
