// One kind of MIDI output (built-in synthesizer, a system MIDI API, a test's recorder), and the
// results of opening one of its devices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiravo {

// Results of MidiOutputBackend::Open and MidiOutPort::Open.
enum MidiOpenError : int {
  MidiOpenOk = 0,
  MidiOpenNoSuchDevice = 1,   // the position names no listed device, or the device vanished
  MidiOpenDriverError = 2,    // the MIDI system refused to open the port
  MidiOpenNoSoundfont = 3,    // the built-in synthesizer found no soundfont it could load
  MidiOpenNoAudioOutput = 4,  // the built-in synthesizer found no working audio output
  MidiOpenSynthError = 5,     // the built-in synthesizer could not be set up
};

// The cause of an open error in German, for the detail of the error box.
std::string_view DescribeMidiOpenError(int code);

// Channels are 0..15 and data values 0..127 in every call.
class MidiOutputBackend {
 public:
  virtual ~MidiOutputBackend() = default;
  // The names of the devices this backend offers now, in its own order.
  virtual std::vector<std::string> ListDevices() = 0;
  // Opens device `index` of the last ListDevices().
  virtual MidiOpenError Open(std::size_t index) = 0;

  // The messages Kiravo sends of its own; a device fed with bytes gets their short messages.
  virtual void NoteOn(uint8_t channel, uint8_t note, uint8_t velocity);
  virtual void NoteOff(uint8_t channel, uint8_t note, uint8_t velocity);
  virtual void ControlChange(uint8_t channel, uint8_t controller, uint8_t value);
  // Any other message as it goes on the wire, also bytes without a status byte of their own.
  virtual void SendBytes(std::span<const uint8_t> bytes) = 0;

  // Whether the open device is still reachable: false once its port, client or server is gone.
  // May repair a connection the system dropped while the device stayed.
  virtual bool StillThere() { return true; }

  // Switches off everything the open device is sounding.
  virtual void Reset() = 0;
  virtual void Close() = 0;
};

}  // namespace kiravo
