// Kiravo's MIDI input as the rest of the program sees it: raw bytes from its input ports, the
// sources that could be connected there, and connecting one of them.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiravo {

class MidiInputPorts {
 public:
  // The bytes of one event as the MIDI system delivered it (a whole message, or a real-time
  // byte), called on a thread that is not the GUI thread, one call at a time.
  using InputHandler = std::function<void(std::span<const uint8_t>)>;

  virtual ~MidiInputPorts() = default;
  virtual void SetInputHandler(InputHandler handler) = 0;
  // The MIDI outputs of other programs and devices (JACK first, then ALSA), by the names
  // ConnectInputSource takes.
  virtual std::vector<std::string> ListInputSources() = 0;
  // Connects that source to Kiravo's input (and again after the MIDI system restarts); false
  // when no source has that name now.
  virtual bool ConnectInputSource(std::string_view name) = 0;
};

}  // namespace kiravo
