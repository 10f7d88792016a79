// A MIDI output that keeps everything it is asked to do, for tests of the port and its callers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "midi/midi_output_backend.h"
#include "midi/short_message.h"

namespace kiravo {

class RecordingBackend final : public MidiOutputBackend {
 public:
  enum class Action { Open, Send, Reset, Close };

  struct Event {
    Action action;
    std::string device;
    std::vector<uint8_t> bytes;  // what a Send carried; empty otherwise
    int result = 0;              // what an Open gave
    friend bool operator==(const Event&, const Event&) = default;
  };

  explicit RecordingBackend(std::vector<std::string> devices = {"Recorder"});

  std::vector<std::string> listDevices() override;
  int open(std::size_t index) override;
  void send(std::span<const uint8_t> bytes) override;
  void reset() override;
  void close() override;

  // Every later open fails with this code; 0 lets opens succeed again.
  void failOpens(int code);
  // Later opens of this one device fail with this code; 0 lets them succeed again.
  void failOpen(std::string_view device, int code);
  // The device leaves the list: an open through an older list fails with MidiOpenNoSuchDevice, and
  // what is still sent to it while it is open is lost.
  void removeDevice(std::string_view device);
  void addDevice(std::string device);

  const std::vector<Event>& events() const { return events_; }
  // Every message sent, or only those that reached one device, each from its first three bytes.
  std::vector<ShortMessage> sentMessages() const;
  std::vector<ShortMessage> sentMessagesTo(std::string_view device) const;
  bool isOpen() const { return open_; }
  const std::string& openDevice() const { return openDevice_; }  // empty when closed
  void clearEvents() { events_.clear(); }

 private:
  bool present(std::string_view device) const;
  // Every message sent, or only those sent to one device.
  std::vector<ShortMessage> sent(const std::string_view* device) const;

  std::vector<std::string> devices_;
  std::vector<std::string> lastList_;
  std::vector<Event> events_;
  std::map<std::string, int, std::less<>> deviceErrors_;
  int openError_ = 0;
  bool open_ = false;
  std::string openDevice_;
};

}  // namespace kiravo
