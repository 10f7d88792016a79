#include "tests/support/recording_backend.h"

#include <algorithm>
#include <utility>

#include "midi/midi_out_port.h"

namespace kiravo {

namespace {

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

std::vector<std::string> RecordingBackend::listDevices() {
  lastList_ = devices_;
  return lastList_;
}

int RecordingBackend::open(std::size_t index) {
  if (index >= lastList_.size()) {
    events_.push_back({Action::Open, {}, {}, MidiOpenNoSuchDevice});
    return MidiOpenNoSuchDevice;
  }
  const std::string& device = lastList_[index];
  int result = openError_;
  if (const auto found = deviceErrors_.find(device); found != deviceErrors_.end()) {
    result = found->second;
  }
  if (!present(device)) result = MidiOpenNoSuchDevice;
  events_.push_back({Action::Open, device, {}, result});
  if (result == MidiOpenOk) {
    open_ = true;
    openDevice_ = device;
  }
  return result;
}

void RecordingBackend::send(std::span<const uint8_t> bytes) {
  if (!open_ || !present(openDevice_)) return;
  events_.push_back({Action::Send, openDevice_, {bytes.begin(), bytes.end()}, 0});
}

void RecordingBackend::reset() {
  if (!open_) return;
  events_.push_back({Action::Reset, openDevice_, {}, 0});
}

void RecordingBackend::close() {
  if (!open_) return;
  events_.push_back({Action::Close, openDevice_, {}, 0});
  open_ = false;
  openDevice_.clear();
}

void RecordingBackend::failOpens(int code) { openError_ = code; }

void RecordingBackend::failOpen(std::string_view device, int code) {
  if (code == MidiOpenOk) {
    if (const auto found = deviceErrors_.find(device); found != deviceErrors_.end()) {
      deviceErrors_.erase(found);
    }
    return;
  }
  deviceErrors_.insert_or_assign(std::string(device), code);
}

void RecordingBackend::removeDevice(std::string_view device) { std::erase(devices_, device); }

void RecordingBackend::addDevice(std::string device) { devices_.push_back(std::move(device)); }

std::vector<ShortMessage> RecordingBackend::sentMessages() const { return sent(nullptr); }

std::vector<ShortMessage> RecordingBackend::sentMessagesTo(std::string_view device) const {
  return sent(&device);
}

std::vector<ShortMessage> RecordingBackend::sent(const std::string_view* device) const {
  std::vector<ShortMessage> messages;
  for (const Event& event : events_) {
    if (event.action == Action::Send && (device == nullptr || event.device == *device)) {
      messages.push_back(FirstThreeBytes(event.bytes));
    }
  }
  return messages;
}

bool RecordingBackend::present(std::string_view device) const {
  return std::find(devices_.begin(), devices_.end(), device) != devices_.end();
}

}  // namespace kiravo
