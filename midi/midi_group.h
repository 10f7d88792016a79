// The form's "Midi" group: the start-up step and the handler of a device change.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "midi/midi_out_port.h"

namespace kiravo {

// What the start-up step and SelectDevice need of the device, channel and octave selectors.
// Selections made through it notify nobody.
class MidiSelectors {
 public:
  virtual ~MidiSelectors() = default;
  virtual void SetOctavePosition(int position) = 0;
  virtual void SetChannelPosition(int position) = 0;
  virtual void ClearDevices() = 0;
  virtual void AppendDevice(std::string_view name) = 0;
  virtual int DeviceCount() const = 0;
  virtual std::string DeviceText(int position) const = 0;
  virtual int DevicePosition() const = 0;  // -1 without a selection
  virtual void SetDevicePosition(int position) = 0;
  // A modal error box owned by the form: caption "Fehler", the text, and a detailed text.
  virtual void ShowOpenError(std::string_view text, std::string_view detail) = 0;
};

// Hears whether the device chosen is open, once the port has opened it or failed to.
using DeviceOpened = std::function<void(bool opened)>;

// Octave "+5", the device list afresh, channel "1", a device chosen and opened. The device chosen
// is the one that was chosen before if it is still listed, else the first whose name contains
// preferredDevice (when given; ASCII case is ignored), else the one named exactly
// rememberedDevice (the choice of an earlier run), else position 0. Returns false when
// preferredDevice was given and no listed device matched it.
bool MidiStartUp(MidiOutPort& port, MidiSelectors& selectors,
                 std::string_view preferredDevice = {}, std::string_view rememberedDevice = {},
                 DeviceOpened opened = {});

// Sweeps and closes the open device, then opens the one the selector shows (a change of device of
// the port: with a sweep timer the opening, its error box and `opened` come after the sweep).
void SelectDevice(MidiOutPort& port, MidiSelectors& selectors, DeviceOpened opened = {});

}  // namespace kiravo
