// Kiravo's own ALSA sequencer ports through RtMidi: "in" and "out" on the client "Kiravo", both
// subscribable, and one chosen source connected to Kiravo's input. Each of the two inputs parses
// its own messages into the input queue.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "midi/midi_output_backend.h"

namespace kiravo {

inline constexpr const char* OwnAlsaOutputName = "Kiravo-Ausgang (ALSA)";

class MidiInputQueue;

class AlsaMidiPorts {
 public:
  // Null where the sequencer cannot start (no /dev/snd/seq, or ALSA is not compiled in). What
  // arrives at "in" or from the chosen source goes into `input` (nowhere when null).
  static std::shared_ptr<AlsaMidiPorts> Start(const std::string& clientName,
                                              std::shared_ptr<MidiInputQueue> input = nullptr);
  ~AlsaMidiPorts();
  AlsaMidiPorts(const AlsaMidiPorts&) = delete;
  AlsaMidiPorts& operator=(const AlsaMidiPorts&) = delete;

  // The sequencer's readable ports except Kiravo's own, as RtMidi names them.
  std::vector<std::string> Sources();
  bool ConnectSource(std::string_view name);
  // To the own "out" port, whoever subscribed to it.
  void Send(std::span<const uint8_t> bytes);
  const std::string& ClientName() const { return clientName_; }

 private:
  struct Ports;
  AlsaMidiPorts(std::string clientName, std::unique_ptr<Ports> ports);
  std::string clientName_;
  std::unique_ptr<Ports> ports_;
};

// Routes the ALSA library's own error lines (also those of the synthesizer's audio drivers) to
// the MIDI trace, once for the process.
void QuietAlsaLibrary();

// The one device "Kiravo-Ausgang (ALSA)": Kiravo's own "out", open from start-up on.
std::unique_ptr<MidiOutputBackend> MakeOwnAlsaOutput(std::shared_ptr<AlsaMidiPorts> ports);

}  // namespace kiravo
