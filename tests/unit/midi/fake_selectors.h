// Fake device, channel and octave selectors and error box of the form's "Midi" group.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "midi/midi_group.h"

namespace kiravo {

// The three selectors and the error box of the form's "Midi" group.
class FakeSelectors final : public MidiSelectors {
 public:
  struct ErrorBox {
    std::string text;
    std::string detail;
  };

  void SetOctavePosition(int position) override { octave_ = position; }
  void SetChannelPosition(int position) override { channel_ = position; }
  void ClearDevices() override {
    devices_.clear();
    device_ = -1;
  }
  void AppendDevice(std::string_view name) override { devices_.emplace_back(name); }
  int DeviceCount() const override { return static_cast<int>(devices_.size()); }
  std::string DeviceText(int position) const override {
    return position >= 0 && position < DeviceCount() ? devices_[static_cast<std::size_t>(position)]
                                                     : std::string();
  }
  int DevicePosition() const override { return device_; }
  // Like a drop-down list: a position outside the list leaves no selection.
  void SetDevicePosition(int position) override {
    device_ = position >= 0 && position < DeviceCount() ? position : -1;
  }
  void ShowOpenError(std::string_view text, std::string_view detail) override {
    errors_.push_back({std::string(text), std::string(detail)});
  }

  int Octave() const { return octave_; }
  int Channel() const { return channel_; }
  const std::vector<std::string>& Devices() const { return devices_; }
  const std::vector<ErrorBox>& Errors() const { return errors_; }

 private:
  int octave_ = -1;
  int channel_ = -1;
  int device_ = -1;
  std::vector<std::string> devices_;
  std::vector<ErrorBox> errors_;
};

}  // namespace kiravo
