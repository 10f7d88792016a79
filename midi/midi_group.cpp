#include "midi/midi_group.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "midi/midi_trace.h"
#include "text/ascii_case.h"

namespace kiravo {

namespace {

constexpr int StartOctavePosition = 5;   // "+5": note 60 is the root of a chord on C
constexpr int StartChannelPosition = 0;  // "1"
constexpr std::string_view OpenFailedText = "midiOutOpen failed";

std::optional<int> PositionOf(const std::vector<std::string>& names, std::string_view name) {
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return std::nullopt;
  return static_cast<int>(found - names.begin());
}

std::optional<int> FirstContaining(const std::vector<std::string>& names, std::string_view part) {
  // An empty part means no preference, so it picks no device.
  if (part.empty()) return std::nullopt;
  const auto found = std::find_if(names.begin(), names.end(), [part](const std::string& name) {
    return ContainsIgnoringAsciiCase(name, part);
  });
  if (found == names.end()) return std::nullopt;
  return static_cast<int>(found - names.begin());
}

// The selector's position as a device number: -1 without a selection, never past int16_t.
int16_t DeviceNumberOf(int position) {
  // The port takes -1 as its default output, position 0. With an empty list that position does not
  // exist either, so the open fails and the error box appears.
  if (position < 0) return -1;
  return static_cast<int16_t>(std::min(position, int{std::numeric_limits<int16_t>::max()}));
}

}  // namespace

bool MidiStartUp(MidiOutPort& port, MidiSelectors& selectors, std::string_view preferredDevice,
                 std::string_view rememberedDevice, DeviceOpened opened) {
  selectors.SetOctavePosition(StartOctavePosition);

  // A device the user chose in an earlier run stays chosen while it is still there.
  std::optional<std::string> chosenBefore;
  if (const int position = selectors.DevicePosition();
      position >= 0 && position < selectors.DeviceCount()) {
    chosenBefore = selectors.DeviceText(position);
  }
  selectors.ClearDevices();
  const std::vector<std::string> names = port.ListDevices();
  for (const std::string& name : names) selectors.AppendDevice(name);

  selectors.SetChannelPosition(StartChannelPosition);

  const std::optional<int> preferred = FirstContaining(names, preferredDevice);
  std::optional<int> choice;
  if (chosenBefore) choice = PositionOf(names, *chosenBefore);
  if (!choice) choice = preferred;
  if (!choice && !rememberedDevice.empty()) choice = PositionOf(names, rememberedDevice);
  if (!choice && !names.empty()) choice = 0;
  selectors.SetDevicePosition(choice.value_or(-1));

  SelectDevice(port, selectors, std::move(opened));
  return preferredDevice.empty() || preferred.has_value();
}

void SelectDevice(MidiOutPort& port, MidiSelectors& selectors, DeviceOpened opened) {
  if (port.IsOpen()) MidiTrace("out closed\n");
  const int16_t deviceNumber = DeviceNumberOf(selectors.DevicePosition());
  MidiTrace("out open\n");
  port.ChangeDevice(deviceNumber, [&selectors, opened = std::move(opened)](MidiOpenError result) {
    if (result != MidiOpenOk) {
      const std::string text = std::string(OpenFailedText) + " " +
                               std::to_string(static_cast<unsigned>(result & 0xFFFF));
      selectors.ShowOpenError(text, DescribeMidiOpenError(result));
    }
    if (opened) opened(result == MidiOpenOk);
  });
}

}  // namespace kiravo
