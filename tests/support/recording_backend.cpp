/*
 * Imitates a set of MIDI devices in memory and logs what is done to them. ListDevices takes a
 * snapshot of the device names, and Open picks from that snapshot by index, so a list must be
 * fetched first. Whether a device is still present is checked against the current names, which
 * lets tests unplug one between listing, opening and sending.
 */
#include "tests/support/recording_backend.h"

#include <algorithm>
#include <utility>

#include "midi/midi_output_backend.h"

namespace kiravo {

namespace {

// Longer messages are cut, so F0 7E 7F 09 01 F7 gives F0 7E 7F; shorter ones leave the remaining
// fields at their defaults.
ShortMessage FirstThreeBytes(const std::vector<uint8_t>& bytes) {
  ShortMessage message;
  if (bytes.size() > 0) message.status = bytes[0];
  if (bytes.size() > 1) message.data1 = bytes[1];
  if (bytes.size() > 2) message.data2 = bytes[2];
  return message;
}

}  // namespace

RecordingBackend::RecordingBackend(std::vector<std::string> devices)
    : devices_(std::move(devices)) {}

std::vector<std::string> RecordingBackend::ListDevices() {
  lastList_ = devices_;
  return lastList_;
}

MidiOpenError RecordingBackend::Open(std::size_t index) {
  if (index >= lastList_.size()) {
    // Logged without a device name, as the index points at none.
    events_.push_back({Action::Open, {}, {}, MidiOpenNoSuchDevice});
    return MidiOpenNoSuchDevice;
  }
  const std::string& device = lastList_[index];
  int result = openError_;
  if (const auto found = deviceErrors_.find(device); found != deviceErrors_.end()) {
    result = found->second;
  }
  // Absence outranks the device's own code, which outranks the general one. After FailOpens(5) and
  // FailOpen("A", 7), A gives 7 and the others 5, but a removed A gives MidiOpenNoSuchDevice.
  if (!Present(device)) result = MidiOpenNoSuchDevice;
  events_.push_back({Action::Open, device, {}, result});
  if (result == MidiOpenOk) {
    open_ = true;
    openDevice_ = device;
  }
  // Any code a test asks for, also one no backend gives.
  return static_cast<MidiOpenError>(result);
}

void RecordingBackend::SendBytes(std::span<const uint8_t> bytes) {
  // Lost bytes leave no event, so the log holds only what reached a device.
  if (!open_ || !Present(openDevice_)) return;
  events_.push_back({Action::Send, openDevice_, {bytes.begin(), bytes.end()}, 0});
}

bool RecordingBackend::StillThere() { return !open_ || Present(openDevice_); }

void RecordingBackend::Reset() {
  if (!open_) return;
  events_.push_back({Action::Reset, openDevice_, {}, 0});
}

void RecordingBackend::Close() {
  if (!open_) return;
  events_.push_back({Action::Close, openDevice_, {}, 0});
  open_ = false;
  openDevice_.clear();
}

void RecordingBackend::FailOpens(int code) { openError_ = code; }

void RecordingBackend::FailOpen(std::string_view device, int code) {
  if (code == MidiOpenOk) {
    if (const auto found = deviceErrors_.find(device); found != deviceErrors_.end()) {
      // Erasing the entry, not storing success, puts the device back under the general code of
      // FailOpens.
      deviceErrors_.erase(found);
    }
    return;
  }
  deviceErrors_.insert_or_assign(std::string(device), code);
}

// The open state is untouched, so a later Close is still logged under the removed device's name.
void RecordingBackend::RemoveDevice(std::string_view device) { std::erase(devices_, device); }

void RecordingBackend::AddDevice(std::string device) { devices_.push_back(std::move(device)); }

std::vector<ShortMessage> RecordingBackend::SentMessages() const { return Sent(nullptr); }

std::vector<ShortMessage> RecordingBackend::SentMessagesTo(std::string_view device) const {
  return Sent(&device);
}

std::vector<ShortMessage> RecordingBackend::Sent(const std::string_view* device) const {
  std::vector<ShortMessage> messages;
  for (const Event& event : events_) {
    if (event.action == Action::Send && (device == nullptr || event.device == *device)) {
      messages.push_back(FirstThreeBytes(event.bytes));
    }
  }
  return messages;
}

bool RecordingBackend::Present(std::string_view device) const {
  return std::find(devices_.begin(), devices_.end(), device) != devices_.end();
}

}  // namespace kiravo
