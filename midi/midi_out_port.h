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

class MidiOutPort {
 public:
  using Pause = std::function<void(std::chrono::milliseconds)>;
  using CloseHandler = std::function<void(MidiHandle closing)>;

  explicit MidiOutPort(std::vector<std::unique_ptr<MidiOutputBackend>> backends);
  ~MidiOutPort();
  MidiOutPort(const MidiOutPort&) = delete;
  MidiOutPort& operator=(const MidiOutPort&) = delete;

  // Lists every backend's devices afresh; a device number is a position in this list.
  std::vector<std::string> ListDevices();
  // Opens a device of the last list; -1 is the default output.
  MidiOpenError Open(int16_t deviceNumber);
  // Resets, then closes the open device; nothing when closed.
  void Close();
  // Runs at the start of every Close of an open device, while its opening still takes messages.
  void SetCloseHandler(CloseHandler handler);
  bool IsOpen() const;
  // False when the open device has vanished since it was opened; true while closed.
  bool OpenDeviceStillThere();
  MidiHandle Handle() const;  // NoMidiHandle when closed

  // Kiravo's own notes, only while that opening of a device is still current. Only the low four
  // bits of a channel and the low seven bits of a note or velocity are used.
  void NoteOn(MidiHandle port, int16_t channel, int16_t note, uint8_t velocity = FullVelocity);
  void NoteOff(MidiHandle port, int16_t channel, int16_t note);

  // Any message, byte for byte.
  void Send(ShortMessage message);                     // to the open device; nothing when closed
  void SendTo(MidiHandle port, ShortMessage message);  // only while that opening is still current

  // AllOffSequence to the open device, a 10 ms pause after each message.
  void AllOffSweep();
  void SetPause(Pause pause);  // tests replace the real sleep

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kiravo
