// The form's "Midi" group as the MIDI start-up step and a device change see it: the device,
// channel and octave selectors and the error box.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "midi/midi_group.h"

class QWidget;

namespace kiravo {

class FormWidgets;

class MidiGroupControls final : public MidiSelectors {
 public:
  // The error box is a child of the form; the device selector's tooltip names its chosen entry.
  MidiGroupControls(FormWidgets& controls, QWidget& form);

  // Where the channel and octave the start-up step chooses go: the board value, which shows them.
  // Without a handler they are selected on the form.
  void SetSelectionHandler(std::function<void(int id, int position)> handler) {
    select_ = std::move(handler);
  }
  void SetOctavePosition(int position) override;
  void SetChannelPosition(int position) override;
  // The device list's open list is as wide as its widest name, so it narrows with a new list.
  void ClearDevices() override;
  void AppendDevice(std::string_view name) override;
  int DeviceCount() const override;
  std::string DeviceText(int position) const override;
  int DevicePosition() const override;
  void SetDevicePosition(int position) override;
  // While the form's window is not on screen yet (the start-up step runs before it shows), the
  // box waits for ShowWaitingError, so that it appears over the window.
  void ShowOpenError(std::string_view text, std::string_view detail) override;
  void ShowWaitingError();

 private:
  struct WaitingError {
    std::string text;
    std::string detail;
  };

  FormWidgets& controls_;
  QWidget& form_;
  std::optional<WaitingError> waiting_;
  std::function<void(int, int)> select_;
};

}  // namespace kiravo
