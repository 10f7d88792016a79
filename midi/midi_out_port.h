// The single output port: its device list, opening and closing, sending, and the all-off sweep.
// A sweep is thirty timed steps: the owner of the port either lets it wait its gaps before
// returning (the pause, a sleep unless a test replaces it) or drives it from its own timer.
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

// Waits the gaps of the port's sweeps for an owner whose thread must not sleep, such as a window's
// event loop: after Start, one call of MidiOutPort::SweepStep once the gap has passed.
class SweepTimer {
 public:
  virtual ~SweepTimer() = default;
  virtual void Start(std::chrono::milliseconds gap) = 0;
  virtual void Stop() = 0;
};

class MidiOutPort {
 public:
  using Pause = std::function<void(std::chrono::milliseconds)>;
  using CloseHandler = std::function<void(MidiHandle closing)>;
  using OpenHandler = std::function<void(MidiOpenError result)>;
  using OpenedHandler = std::function<void(MidiHandle opening)>;

  explicit MidiOutPort(std::vector<std::unique_ptr<MidiOutputBackend>> backends);
  ~MidiOutPort();
  MidiOutPort(const MidiOutPort&) = delete;
  MidiOutPort& operator=(const MidiOutPort&) = delete;

  // Lists every backend's devices afresh; a device number is a position in this list.
  std::vector<std::string> ListDevices();
  // Opens a device of the last list; -1 is the default output.
  MidiOpenError Open(int16_t deviceNumber);
  // Resets, then closes the open device; nothing when closed. A sweep still running ends here:
  // the reset switches off everything at once.
  void Close();
  // A change of device: the open device gets the sweep, then the close handler ends its notes and
  // it closes (the sweep was its reset), then deviceNumber opens as Open does and `opened` hears
  // the result. A closed port opens at once. While the sweep runs nothing plays (IsOpen() false,
  // Handle() none, Switching() true); another change meanwhile replaces the device and the
  // handler, Open or Close resets and closes the old device at once and `opened` is not called.
  void ChangeDevice(int16_t deviceNumber, OpenHandler opened);
  bool Switching() const;
  // Runs at the start of every Close of an open device, while its opening still takes messages.
  void SetCloseHandler(CloseHandler handler);
  // Runs after every Open that succeeds (the one a change of device ends with too), with the new
  // opening, which takes messages by then.
  void SetOpenedHandler(OpenedHandler handler);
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

  // AllOffSequence to the open device, a 10 ms gap after each message; nothing when closed. Asked
  // again while it runs, the sweep starts over at its first message.
  void AllOffSweep();
  bool Sweeping() const;
  // Without a timer the sweep waits its gaps by the pause before returning; with one it returns at
  // once and goes on at each SweepStep. A timer taken away mid-sweep leaves the rest to the pause.
  void SetSweepTimer(SweepTimer* timer);
  void SweepStep();            // the timer's call: the next message, or the end of the sweep
  void SetPause(Pause pause);  // tests replace the real sleep

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kiravo
