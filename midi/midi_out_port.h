// The single output port: its device list, opening and closing, sending, and the all-off sweep.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "midi/midi_output_backend.h"
#include "midi/short_message.h"

namespace kiravo {

// Names one opening of a device; a handle of a device closed since then reaches nothing.
using MidiHandle = uint32_t;
inline constexpr MidiHandle NoMidiHandle = 0;

// Results of MidiOutPort::Open and MidiOutputBackend::open.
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

class MidiOutPort {
 public:
  using Pause = std::function<void(std::chrono::milliseconds)>;

  explicit MidiOutPort(std::vector<std::unique_ptr<MidiOutputBackend>> backends);
  ~MidiOutPort();
  MidiOutPort(const MidiOutPort&) = delete;
  MidiOutPort& operator=(const MidiOutPort&) = delete;

  // Lists every backend's devices afresh; a device number is a position in this list.
  std::vector<std::string> ListDevices();
  // Opens a device of the last list; -1 is the default output. 0 or a MidiOpenError code.
  int Open(int16_t deviceNumber);
  // Resets, then closes the open device; nothing when closed.
  void Close();
  bool IsOpen() const;
  MidiHandle Handle() const;  // NoMidiHandle when closed

  void Send(ShortMessage message);                     // to the open device; nothing when closed
  void SendTo(MidiHandle port, ShortMessage message);  // only while that opening is still current

  // All Sound Off then All Notes Off on channels 0..14, a 10 ms pause after each message.
  void AllOffSweep();
  void SetPause(Pause pause);  // tests replace the real sleep

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Trace lines ("out open\n", "out closed\n") go through here; the shell routes them to its log.
void SetMidiTraceSink(std::function<void(std::string_view)> sink);
void MidiTrace(std::string_view line);

}  // namespace kiravo
