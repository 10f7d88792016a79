// Kiravo's MIDI input as the rest of the program sees it: the queue its input ports' messages wait
// in, the sources that could be connected there, and connecting one of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kiravo {

class MidiInputQueue;

class MidiInputPorts {
 public:
  virtual ~MidiInputPorts() = default;
  // Every whole message of every input port, each port parsed on its own thread by a parser of
  // its own, in arrival order; it lives as long as these ports.
  virtual MidiInputQueue& InputQueue() = 0;
  // The MIDI outputs of other programs and devices (JACK first, then ALSA), by the names
  // ConnectInputSource takes.
  virtual std::vector<std::string> ListInputSources() = 0;
  // Connects that source to Kiravo's input (and again after the MIDI system restarts); false
  // when no source has that name now.
  virtual bool ConnectInputSource(std::string_view name) = 0;
};

}  // namespace kiravo
