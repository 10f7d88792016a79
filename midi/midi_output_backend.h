// One kind of MIDI output (built-in synthesizer, a system MIDI API, a recorder for tests).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kiravo {

class MidiOutputBackend {
 public:
  virtual ~MidiOutputBackend() = default;
  // The names of the devices this backend offers now, in its own order.
  virtual std::vector<std::string> ListDevices() = 0;
  // Opens device `index` of the last listDevices(); 0 or a MidiOpenError code.
  virtual int Open(std::size_t index) = 0;
  virtual void SendBytes(std::span<const uint8_t> bytes) = 0;
  // Switches off everything the open device is sounding.
  virtual void Reset() = 0;
  virtual void Close() = 0;
};

}  // namespace kiravo
