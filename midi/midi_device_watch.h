// The device the user asked for, kept while the device list changes under Kiravo: the chosen entry
// stays selected, a device that vanished stays listed "(getrennt)", and the device asked for is
// opened again by itself when a device of that name (re)appears.
#pragma once

#include <string>
#include <string_view>

#include "midi/midi_group.h"
#include "midi/midi_out_port.h"

namespace kiravo {

inline constexpr std::string_view DisconnectedMark = " (getrennt)";

struct DeviceChange {
  enum class Kind {
    None,
    Lost,  // the open device vanished: its notes are forgotten, the port is closed
    Back,  // the device asked for is open again (or at last)
  };
  Kind kind = Kind::None;
  std::string device;  // the device's name
  friend bool operator==(const DeviceChange&, const DeviceChange&) = default;
};

class MidiDeviceWatch {
 public:
  // The MIDI start-up step. A preferred name that no device has stays asked for: the first
  // device whose name contains it, when one appears, replaces the fallback. Without one, the
  // device of an earlier run (remembered, a whole name) is asked for the same way at the first
  // start-up. Returns as MidiStartUp does.
  bool StartUp(MidiOutPort& port, MidiSelectors& selectors, std::string_view preferred = {},
               std::string_view remembered = {});
  // The user's choice in the device selector (SelectDevice, with its error box). Choosing the
  // entry of the vanished device again changes nothing.
  void Choose(MidiOutPort& port, MidiSelectors& selectors);
  // The device list afresh, run after every change the MIDI system reports. No error box: a
  // device that cannot be reopened stays "(getrennt)" until a later refresh.
  DeviceChange Refresh(MidiOutPort& port, MidiSelectors& selectors);

  // True while the device asked for is not the open one.
  bool Waiting() const { return waiting_; }

 private:
  bool Wanted(std::string_view name) const;
  void ShowList(MidiSelectors& selectors, const std::vector<std::string>& names) const;

  std::string wish_;     // the device asked for: its name, or a part of it (--midi-out)
  bool exact_ = true;    // whether wish_ is a whole name
  bool waiting_ = false;  // the wish is not the open device
  std::string open_;     // the name of the open device; empty while the port is closed
};

}  // namespace kiravo
