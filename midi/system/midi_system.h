// The MIDI system layer of the process: Kiravo's JACK client and ALSA ports, the outputs over them
// for the one port, its MIDI input with the sources that can play it, and what changes live.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "midi/system/midi_input_ports.h"
#include "midi/midi_input_queue.h"
#include "midi/midi_output_backend.h"

namespace kiravo {

class AlsaMidiPorts;
class JackConnection;
struct SoundfontNotice;

struct MidiSystemOptions {
  std::string clientName = "Kiravo";  // the JACK and ALSA client's name; a session manager sets it
  std::string soundfont;              // the soundfont setting; empty to search the usual places
  bool builtInSynth = true;
  bool alsa = true;  // tests without a sequencer leave these as they are; they skip themselves
  bool jack = true;
  // The JACK client opens (in the background) at once; else at Start or its first use.
  bool openJackAtOnce = true;
};

class MidiSystem final : public MidiInputPorts {
 public:
  // Opens the JACK client (once: its answer is remembered until Poll; see openJackAtOnce) and
  // the ALSA ports.
  explicit MidiSystem(MidiSystemOptions options = {});
  // Starts opening the JACK client in the background, if not yet begun.
  void Start();
  ~MidiSystem() override;
  MidiSystem(const MidiSystem&) = delete;
  MidiSystem& operator=(const MidiSystem&) = delete;

  // The outputs for the one port, in the order of its device list: the built-in synthesizer,
  // "Kiravo-Ausgang (JACK)", "Kiravo-Ausgang (ALSA)", the ALSA ports, the JACK ports. Those of a
  // JACK server list nothing while none runs. Each keeps what it needs of the system alive.
  std::vector<std::unique_ptr<MidiOutputBackend>> MakeOutputBackends();

  MidiInputQueue& InputQueue() override { return *input_; }
  std::vector<std::string> ListInputSources() override;
  bool ConnectInputSource(std::string_view name) override;

  // What the user should know of the built-in synthesizer's soundfont, for the information line;
  // called on the GUI thread or another one.
  void SetNoticeHandler(std::function<void(const SoundfontNotice&)> handler);

  // Called on any thread when ports, clients or the JACK server may have changed.
  void SetChangeHandler(std::function<void()> handler);
  // On the GUI thread, after a change and every two seconds or so: reopens the JACK client when a
  // server came (back) and reconnects the chosen source. True when the device lists changed.
  bool Poll();

  bool HasJack() const;  // a JACK server answers now
  bool HasAlsa() const;
  // The name the JACK server gave the client ("Kiravo", or "Kiravo-01" when taken); empty
  // without a server.
  std::string JackClientName() const;
  const std::string& ClientName() const { return options_.clientName; }
  std::shared_ptr<JackConnection> Jack() const { return jack_; }

 private:
  bool ConnectChosenSource();

  struct NoticeRelay;

  MidiSystemOptions options_;
  std::shared_ptr<NoticeRelay> notice_;  // shared with the synthesizer, which may outlive this
  std::shared_ptr<MidiInputQueue> input_;  // shared with the input threads
  std::shared_ptr<JackConnection> jack_;
  std::shared_ptr<AlsaMidiPorts> alsa_;
  std::string chosenSource_;
  bool alsaSourceConnected_ = false;
};

}  // namespace kiravo
