// The machine's outputs: the built-in synthesizer first, system APIs that cannot start left out
// without a word.
#include "midi/system_backends.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "midi/midi_out_port.h"
#include "midi/rtmidi_backend.h"

namespace kiravo {
namespace {

// Points libjack at a server name nobody uses, for the length of a test.
class NoJackServer : public ::testing::Test {
 protected:
  // saved_ stays empty when the variable was not set at all, so TearDown can tell that from a
  // variable set to an empty text.
  void SetUp() override {
    if (const char* value = std::getenv("JACK_DEFAULT_SERVER")) saved_ = value;
    // The process id gives each running test program a name of its own, and the last argument 1
    // overwrites a value already there.
    setenv("JACK_DEFAULT_SERVER", ("kiravo-none-" + std::to_string(getpid())).c_str(), 1);
  }
  void TearDown() override {
    if (saved_) {
      setenv("JACK_DEFAULT_SERVER", saved_->c_str(), 1);
    } else {
      // Setting an empty text would not restore the old state, because getenv would then return a
      // pointer instead of null.
      unsetenv("JACK_DEFAULT_SERVER");
    }
  }
  std::optional<std::string> saved_;
};

TEST_F(NoJackServer, TheBuiltInSynthesizerComesFirst) {
  MidiOutPort port(MakeSystemBackends());
  const std::vector<std::string> devices = port.ListDevices();
  // This has to stop the test on an empty list, since front() of an empty vector is undefined.
  ASSERT_FALSE(devices.empty());
  EXPECT_EQ(devices.front(), "Interner Synthesizer");
}

TEST_F(NoJackServer, WithoutTheSynthesizerOnlySystemPortsAreListed) {
  SystemBackendOptions options;
  options.builtInSynth = false;
  MidiOutPort port(MakeSystemBackends(options));
  // An empty list passes too, so the test also holds on a machine without MIDI ports.
  for (const std::string& device : port.ListDevices()) EXPECT_NE(device, "Interner Synthesizer");
}

TEST_F(NoJackServer, APIsThatCannotStartAreSkippedQuietly) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(StartRtMidiBackend(SystemMidiApi::Jack, "Kiravo"), nullptr);
  // Failure is certain just where the sequencer device cannot be opened for reading and writing.
  // Elsewhere the outcome depends on the machine, so nothing is expected.
  if (access("/dev/snd/seq", R_OK | W_OK) != 0) {
    EXPECT_EQ(StartRtMidiBackend(SystemMidiApi::AlsaSequencer, "Kiravo"), nullptr);
  }
#if defined(__linux__)
  EXPECT_EQ(StartRtMidiBackend(SystemMidiApi::WindowsMultimedia, "Kiravo"), nullptr);
  EXPECT_EQ(StartRtMidiBackend(SystemMidiApi::CoreMidi, "Kiravo"), nullptr);
#endif
  // The returned backends are dropped. The call is made for what it might print while the capture
  // runs.
  MakeSystemBackends();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace kiravo
