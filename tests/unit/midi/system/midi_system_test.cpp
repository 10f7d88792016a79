// The machine's outputs without a JACK server: the built-in synthesizer first, system APIs that
// cannot start left out without a word.
#include "midi/system/midi_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "midi/system/built_in_synth_backend.h"
#include "midi/midi_out_port.h"
#include "midi/system/rtmidi_backend.h"

namespace kiravo {
namespace {

// Points libjack at a server name nobody uses, for the length of a test.
class NoJackServer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* value = std::getenv("JACK_DEFAULT_SERVER")) saved_ = value;
    // The process id makes the name differ between test processes running at once, and the final 1
    // overwrites a value already set. This has to happen before a test builds its MidiSystem, as
    // libjack takes the default server's name from the environment.
    setenv("JACK_DEFAULT_SERVER", ("kiravo-none-" + std::to_string(getpid())).c_str(), 1);
  }
  void TearDown() override {
    // An unset variable and one set to an empty text are told apart here, so the next test finds
    // the environment exactly as it was.
    if (saved_) {
      setenv("JACK_DEFAULT_SERVER", saved_->c_str(), 1);
    } else {
      unsetenv("JACK_DEFAULT_SERVER");
    }
  }
  std::optional<std::string> saved_;
};

TEST_F(NoJackServer, TheBuiltInSynthesizerComesFirst) {
  MidiSystem system;
  MidiOutPort port(system.MakeOutputBackends());
  const std::vector<std::string> devices = port.ListDevices();
  // Stops the test on an empty list, where front() would be undefined behaviour.
  ASSERT_FALSE(devices.empty());
  EXPECT_EQ(devices.front(), "Interner Synthesizer");
}

TEST_F(NoJackServer, WithoutTheSynthesizerOnlySystemPortsAreListed) {
  MidiSystemOptions options;
  options.builtInSynth = false;
  MidiSystem system(options);
  MidiOutPort port(system.MakeOutputBackends());
  // Passes on an empty list too, so the test also holds on a machine without any MIDI port.
  for (const std::string& device : port.ListDevices()) EXPECT_NE(device, "Interner Synthesizer");
}

TEST_F(NoJackServer, APIsThatCannotStartAreSkippedQuietly) {
  ::testing::internal::CaptureStderr();
  // Where the sequencer device can be read and written, ALSA may well start, so the null result is
  // expected only without that access.
  if (access("/dev/snd/seq", R_OK | W_OK) != 0) {
    EXPECT_EQ(StartRtMidiBackend(SystemMidiApi::AlsaSequencer, "Kiravo"), nullptr);
  }
#if defined(__linux__)
  EXPECT_EQ(StartRtMidiBackend(SystemMidiApi::WindowsMultimedia, "Kiravo"), nullptr);
  EXPECT_EQ(StartRtMidiBackend(SystemMidiApi::CoreMidi, "Kiravo"), nullptr);
#endif
  {
    // The inner block destroys the system before the captured text is read, so anything printed
    // during its teardown counts as well.
    MidiSystem system;
    system.MakeOutputBackends();
    EXPECT_FALSE(system.HasJack());
    EXPECT_EQ(system.JackClientName(), "");
    EXPECT_TRUE(system.ListInputSources().empty());
    EXPECT_FALSE(system.ConnectInputSource("midi-keyboard:capture"));
    EXPECT_FALSE(system.Poll());
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Without a sound card ALSA's audio driver fails; its library's own lines stay off the terminal.
TEST_F(NoJackServer, TheAlsaLibrarysOwnLinesStayOffTheTerminal) {
  const std::vector<std::string> compiled = CompiledAudioDrivers();
  if (std::find(compiled.begin(), compiled.end(), "alsa") == compiled.end()) {
    GTEST_SKIP() << "FluidSynth without its ALSA driver";
  }
  // With a sound device the driver could open, and the MidiOpenNoAudioOutput expected below would
  // not come.
  if (access("/dev/snd", F_OK) == 0) GTEST_SKIP() << "this machine has sound devices";
  ::testing::internal::CaptureStderr();
  {
    MidiSystem system;
    BuiltInSynthOptions options;
    options.audioDrivers = {"alsa"};
    BuiltInSynthBackend synth(options);
    EXPECT_EQ(synth.Open(0), MidiOpenNoAudioOutput);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace kiravo
