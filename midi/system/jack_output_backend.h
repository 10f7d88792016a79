// MIDI output through Kiravo's JACK client: its own port "out" alone, or "out" connected to one
// of the server's MIDI input ports.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "midi/system/jack_connection.h"
#include "midi/midi_output_backend.h"

namespace kiravo {

inline constexpr const char* OwnJackOutputName = "Kiravo-Ausgang (JACK)";

enum class JackOutputKind {
  OwnPort,      // one device, Kiravo's "out" as a patchbay or DAW connects it
  SystemPorts,  // the other clients' MIDI inputs, "out" connected to the chosen one
};

class JackOutputBackend final : public MidiOutputBackend {
 public:
  JackOutputBackend(std::shared_ptr<JackConnection> jack, JackOutputKind kind);
  ~JackOutputBackend() override;

  // Nothing while no server runs.
  std::vector<std::string> ListDevices() override;
  MidiOpenError Open(std::size_t index) override;
  // Only whole messages go out: a value without a status byte of its own is not sent.
  void SendBytes(std::span<const uint8_t> bytes) override;
  // The server still runs and, for a system port, the port is there; "out" is connected to it
  // again if the server dropped the connection (the port went and came back in between).
  bool StillThere() override;
  // The all-off sequence, delivered before this returns.
  void Reset() override;
  // Disconnects "out" from the chosen port once everything sent has left.
  void Close() override;

 private:
  std::shared_ptr<JackConnection> jack_;
  JackOutputKind kind_;
  std::vector<std::string> listed_;
  bool open_ = false;
  std::string connected_;  // the system port "out" was connected to by Open
  uint64_t generation_ = 0;  // of the client opened on: a client of a later server is another one
};

}  // namespace kiravo
