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

  std::vector<std::string> ListDevices() override;
  MidiOpenError Open(std::size_t index) override;
  void SendBytes(std::span<const uint8_t> bytes) override;
  bool StillThere() override;  // false once the open device was removed
  void Reset() override;
  void Close() override;

  // Every later open fails with this code; 0 lets opens succeed again.
  void FailOpens(int code);
  // Later opens of this one device fail with this code; 0 lets them succeed again.
  void FailOpen(std::string_view device, int code);
  // The device leaves the list: an open through an older list fails with MidiOpenNoSuchDevice, and
  // what is still sent to it while it is open is lost.
  void RemoveDevice(std::string_view device);
  void AddDevice(std::string device);

  const std::vector<Event>& Events() const { return events_; }
  // Every message sent, or only those that reached one device, each from its first three bytes.
  std::vector<ShortMessage> SentMessages() const;
  std::vector<ShortMessage> SentMessagesTo(std::string_view device) const;
  bool IsOpen() const { return open_; }
  const std::string& OpenDevice() const { return openDevice_; }  // empty when closed
  void ClearEvents() { events_.clear(); }

 private:
  bool Present(std::string_view device) const;
  // Every message sent, or only those sent to one device.
  std::vector<ShortMessage> Sent(const std::string_view* device) const;

  std::vector<std::string> devices_;
  std::vector<std::string> lastList_;
  std::vector<Event> events_;
  std::map<std::string, int, std::less<>> deviceErrors_;
  int openError_ = 0;
  bool open_ = false;
  std::string openDevice_;
};

}  // namespace kiravo
