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

  // Settings and an empty synthesizer; check isReady().
  FluidSynthEngine();
  ~FluidSynthEngine();
  FluidSynthEngine(const FluidSynthEngine&) = delete;
  FluidSynthEngine& operator=(const FluidSynthEngine&) = delete;

  bool isReady() const;
  // False when the file is not a soundfont FluidSynth can load.
  bool loadSoundfont(const std::string& path);
  // Program 0 of the loaded soundfont, bank 0, on all sixteen channels (also the drum channel).
  void selectPianoEverywhere();
  // Starts the first driver of the list that works; false when none does.
  bool startAudio(const std::vector<std::string>& drivers);
  const std::string& audioDriver() const;  // empty while no driver runs

  void noteOn(int channel, int key, int velocity);
  void noteOff(int channel, int key);
  void controlChange(int channel, int controller, int value);
  void programChange(int channel, int program);
  void pitchBend(int channel, int value);
  void channelPressure(int channel, int value);
  void keyPressure(int channel, int key, int value);
  void systemReset();
  // Every voice on every channel stops at once.
  void silence();
  int activeVoices() const;

  // Renders the next frames without any driver; both spans have the same length.
  void render(std::span<float> left, std::span<float> right);

 private:
  struct Raw;
  std::unique_ptr<Raw> raw_;
};

// The FluidSynth audio drivers this build knows, by name.
std::vector<std::string> CompiledAudioDrivers();

}  // namespace kiravo
