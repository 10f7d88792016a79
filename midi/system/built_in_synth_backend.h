// The built-in synthesizer as a MIDI output: one device, "Interner Synthesizer", over FluidSynth,
// rendered in Kiravo's JACK client while a JACK server runs, else through a FluidSynth driver.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "midi/midi_output_backend.h"
#include "midi/system/fluid_synth_engine.h"
#include "midi/system/jack_output_backend.h"

namespace kiravo {

class JackConnection;

inline constexpr const char* BuiltInSynthName = "Interner Synthesizer";

// What the user should hear of the soundfont: the shell puts it in words.
struct SoundfontNotice {
  enum class Kind {
    NotASoundfont,  // a place the user named holds no readable soundfont file
    DidNotLoad,     // the chosen soundfont did not load; `used` plays instead
    NothingLoaded,  // the chosen soundfont did not load, nor any after it: no sound
  };
  Kind kind;
  std::string soundfont;
  std::string used;  // DidNotLoad only
  friend bool operator==(const SoundfontNotice&, const SoundfontNotice&) = default;
};

struct BuiltInSynthOptions {
  std::string soundfontSetting;           // the path the user set; empty for none
  std::vector<std::string> soundfonts;    // tried in order; empty: SoundfontCandidates at open time
  std::vector<std::string> audioDrivers;  // tried in order; empty: DesktopAudioDrivers at open time
  bool offline = false;  // no audio output at all; the caller renders through Engine()
  // Renders in this client's process callback while it has a server; else the drivers above.
  std::shared_ptr<JackConnection> jack;
  // A named soundfont that cannot be used; called on the GUI thread or on the loading thread.
  std::function<void(const SoundfontNotice&)> notice;
};

// FluidSynth's drivers in the order that works on a desktop, only those compiled in. JACK is not
// among them: there the synthesizer renders in Kiravo's own JACK client.
std::vector<std::string> DesktopAudioDrivers();

class BuiltInSynthBackend final : public MidiOutputBackend {
 public:
  explicit BuiltInSynthBackend(BuiltInSynthOptions options = {});
  ~BuiltInSynthBackend() override;

  std::vector<std::string> ListDevices() override;
  // Finds the audio output first (MidiOpenNoAudioOutput, with no soundfont read), then the first
  // candidate that looks like a soundfont (MidiOpenNoSoundfont when none does), and returns while
  // a thread of its own loads it. Until it is loaded, messages wait and then play in their order,
  // so a press that comes early sounds late rather than never, and its release still ends it.
  MidiOpenError Open(std::size_t index) override;
  // Every message goes to the synthesizer as it is (a note-on with velocity 0 is a note-off); one
  // without a status byte of its own is dropped. While the open synthesizer has a JACK server,
  // every message also leaves Kiravo's own port "out", so that a DAW connected to it records
  // what is heard.
  void SendBytes(std::span<const uint8_t> bytes) override;
  // False while the JACK server it renders in is gone.
  bool StillThere() override;
  // Silences everything, also what still waits for the soundfont; "out" gets the all-off messages.
  void Reset() override;
  // Stops the output and frees the synthesizer with its soundfont.
  void Close() override;

  // Waits until the soundfont is loaded; false when the open device could load none.
  bool WaitUntilReady();
  FluidSynthEngine* Engine();             // null while closed
  const std::string& Soundfont() const;   // the file being loaded or loaded; empty while closed

 private:
  struct Loading;
  // "out" opened for the messages when the client is there, again after a server came back.
  void Mirror(std::span<const uint8_t> bytes);

  BuiltInSynthOptions options_;
  std::unique_ptr<Loading> loading_;
  std::unique_ptr<JackOutputBackend> out_;  // Kiravo's "out"; null without a JACK connection
};

}  // namespace kiravo
