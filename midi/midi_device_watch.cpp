#include "midi/midi_device_watch.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "text/ascii_case.h"

namespace kiravo {

namespace {

std::string Selected(const MidiSelectors& selectors) {
  const int position = selectors.DevicePosition();
  return position >= 0 && position < selectors.DeviceCount() ? selectors.DeviceText(position)
                                                             : std::string();
}

}  // namespace

bool MidiDeviceWatch::Wanted(std::string_view name) const {
  if (wish_.empty()) return false;
  return exact_ ? name == wish_ : ContainsIgnoringAsciiCase(name, wish_);
}

bool MidiDeviceWatch::StartUp(MidiOutPort& port, MidiSelectors& selectors,
                              std::string_view preferred, std::string_view remembered) {
  if (!preferred.empty()) {
    wish_ = std::string(preferred);
    exact_ = false;
  } else if (!remembered.empty() && wish_.empty()) {
    wish_ = std::string(remembered);
    exact_ = true;
    waiting_ = true;
  }
  // A rerun (a new document) keeps a device that vanished as the wish.
  const bool keepWish = waiting_ && exact_ && !wish_.empty();
  // A change of device opens after its sweep; until then the device being opened counts as open.
  const std::string wish = wish_;
  const bool matched = MidiStartUp(
      port, selectors, exact_ ? std::string_view{} : std::string_view(wish),
      exact_ ? std::string_view(wish) : std::string_view{}, [this, &selectors](bool opened) {
        open_ = opened ? Selected(selectors) : std::string();
        waiting_ = !wish_.empty() && !Wanted(open_);
      });
  if (port.Switching()) open_ = Selected(selectors);
  if (!keepWish && (exact_ || matched)) {
    wish_ = Selected(selectors);
    exact_ = true;
  }
  waiting_ = !wish_.empty() && !Wanted(open_);
  return matched;
}

void MidiDeviceWatch::Choose(MidiOutPort& port, MidiSelectors& selectors) {
  const std::string chosen = Selected(selectors);
  if (chosen.ends_with(DisconnectedMark) && selectors.DevicePosition() == selectors.DeviceCount() - 1 &&
      waiting_) {
    return;  // the vanished device itself: nothing to open until it comes back
  }
  wish_ = chosen;
  exact_ = true;
  open_ = chosen;
  // A device that refused to open is not retried by itself; the user chooses again.
  waiting_ = false;
  SelectDevice(port, selectors, [this, chosen](bool opened) {
    if (!opened && open_ == chosen) open_.clear();
  });
}

DeviceChange MidiDeviceWatch::Refresh(MidiOutPort& port, MidiSelectors& selectors) {
  const std::vector<std::string> names = port.ListDevices();
  DeviceChange change;
  if (port.IsOpen() && !port.OpenDeviceStillThere()) {
    change = {DeviceChange::Kind::Lost, open_};
    port.Close();
    if (Wanted(open_)) waiting_ = true;
    open_.clear();
  }
  // While the port changes device, what it opens next is already the device shown.
  if (waiting_ && !port.Switching()) {
    const auto found = std::find_if(names.begin(), names.end(),
                                    [this](const std::string& name) { return Wanted(name); });
    if (found != names.end() && *found != open_) {
      const std::string name = *found;
      std::string askedFor = std::exchange(wish_, name);
      const bool askedExact = std::exchange(exact_, true);
      open_ = name;
      waiting_ = false;
      // A device that refuses to open stays asked for; a later refresh tries again.
      port.ChangeDevice(static_cast<int16_t>(found - names.begin()),
                        [this, name, askedFor = std::move(askedFor), askedExact](MidiOpenError result) {
                          if (result == MidiOpenOk || open_ != name) return;
                          open_.clear();
                          wish_ = askedFor;
                          exact_ = askedExact;
                          waiting_ = true;
                        });
      if (open_ == name) change = {DeviceChange::Kind::Back, name};
    }
  }
  ShowList(selectors, names);
  return change;
}

// The list as the port has it, the vanished device asked for at its end; the entry of what plays
// selected, else that of the vanished device.
void MidiDeviceWatch::ShowList(MidiSelectors& selectors,
                               const std::vector<std::string>& names) const {
  std::vector<std::string> items = names;
  std::string selected = open_;
  if (waiting_ && exact_ && open_.empty()) {
    items.push_back(wish_ + std::string(DisconnectedMark));
    selected = items.back();
  }
  // With nothing open and no vanished device to show, the current entry is kept by its text, since
  // its position may have moved.
  if (selected.empty()) selected = Selected(selectors);
  const auto at = std::find(items.begin(), items.end(), selected);
  const int position = at == items.end() ? -1 : static_cast<int>(at - items.begin());

  bool same = selectors.DeviceCount() == static_cast<int>(items.size());
  for (int i = 0; same && i < selectors.DeviceCount(); ++i) {
    same = selectors.DeviceText(i) == items[static_cast<std::size_t>(i)];
  }
  if (same && selectors.DevicePosition() == position) return;  // an open drop-down stays as it is
  if (!same) {
    selectors.ClearDevices();
    for (const std::string& item : items) selectors.AppendDevice(item);
  }
  selectors.SetDevicePosition(position);
}

}  // namespace kiravo
