/*
 * Makes an output backend of one RtMidi API. StartRtMidiBackend first checks that the API can be
 * used, then builds the backend, whose ListDevices has to run before Open because the index refers
 * to its list. Once the backend exists, RtMidi's errors come in through a callback that stores
 * them in failure_, and Open reads them there.
 */
#include "midi/system/rtmidi_backend.h"

#include <RtMidi.h>

#if defined(__linux__)
#include <unistd.h>
#endif

#include <algorithm>
#include <optional>
#include <vector>

#include "midi/short_message.h"

namespace kiravo {

namespace {

constexpr const char* OwnPortName = "out";

RtMidi::Api RtMidiApiOf(SystemMidiApi api) {
  switch (api) {
    case SystemMidiApi::AlsaSequencer:
      return RtMidi::LINUX_ALSA;
    case SystemMidiApi::WindowsMultimedia:
      return RtMidi::WINDOWS_MM;
    case SystemMidiApi::CoreMidi:
      return RtMidi::MACOSX_CORE;
  }
  // Reached only with a value outside the enum; Compiled then refuses it, as RtMidi does not count
  // UNSPECIFIED among its compiled APIs.
  return RtMidi::UNSPECIFIED;
}

// Needed because RtMidi, asked for an API it was built without, falls back to another one, and the
// same ports could then be listed twice.
bool Compiled(RtMidi::Api api) {
  std::vector<RtMidi::Api> apis;
  RtMidi::getCompiledApi(apis);
  return std::find(apis.begin(), apis.end(), api) != apis.end();
}

// Asked beforehand, because RtMidi reports a missing system on the terminal before it throws.
bool CanStart(SystemMidiApi api) {
  switch (api) {
    case SystemMidiApi::AlsaSequencer:
#if defined(__linux__)
      return access("/dev/snd/seq", R_OK | W_OK) == 0;
#else
      return false;
#endif
    // Nothing is checked beforehand for the others: a failed start throws, and StartRtMidiBackend
    // turns that into null.
    default:
      return true;
  }
}

class RtMidiBackend final : public MidiOutputBackend {
 public:
  RtMidiBackend(std::unique_ptr<RtMidiOut> out, std::string ownPrefix)
      : out_(std::move(out)), ownPrefix_(std::move(ownPrefix)) {
    // From here on RtMidi calls Collect instead of throwing. It keeps a plain pointer to this
    // object, which must therefore stay at its address.
    out_->setErrorCallback(&RtMidiBackend::Collect, this);
  }

  ~RtMidiBackend() override { Close(); }

  std::vector<std::string> ListDevices() override {
    listed_ = CurrentPorts();
    std::vector<std::string> names;
    for (const auto& port : listed_) names.push_back(port.name);
    return names;
  }

  MidiOpenError Open(std::size_t index) override {
    Close();
    if (index >= listed_.size()) return MidiOpenNoSuchDevice;
    // The system may have renumbered its ports since the list was made: find the port by name.
    const std::string& wanted = listed_[index].name;
    std::optional<unsigned> number;
    for (const auto& port : CurrentPorts()) {
      if (port.name == wanted) {
        number = port.number;
        break;
      }
    }
    if (!number) return MidiOpenNoSuchDevice;
    // Forgets earlier errors, so that failure_ afterwards speaks of this openPort alone.
    failure_.reset();
    out_->openPort(*number, OwnPortName);
    if (out_->isPortOpen() && !failure_) return MidiOpenOk;
    // Read before closePort, which could report an error of its own and overwrite the cause. An
    // open that failed without a report counts as a driver error.
    const RtMidiError::Type cause = failure_.value_or(RtMidiError::DRIVER_ERROR);
    out_->closePort();
    return cause == RtMidiError::INVALID_PARAMETER || cause == RtMidiError::INVALID_DEVICE
               ? MidiOpenNoSuchDevice
               : MidiOpenDriverError;
  }

  void SendBytes(std::span<const uint8_t> bytes) override {
    if (!out_->isPortOpen() || bytes.empty()) return;
    // Event-based systems know no running status: a value without a status byte is not sent.
    const std::size_t length = WireLength(bytes[0]);
    if (length == 0 || bytes.size() < length) return;
    out_->sendMessage(bytes.data(), length);
  }

  // The system port offers no reset of its own; this silences what Kiravo can have played.
  void Reset() override {
    if (!out_->isPortOpen()) return;
    for (const ChannelControl& off : AllOffSequence) ControlChange(off.channel, off.controller, 0);
  }

  void Close() override {
    if (out_->isPortOpen()) out_->closePort();
  }

 private:
  // The system's number differs from the list index as soon as a port is skipped: if port 0 is one
  // of Kiravo's own, index 0 of the list is port 1.
  struct Port {
    unsigned number;
    std::string name;
  };

  static void Collect(RtMidiError::Type type, const std::string&, void* self) {
    // Warnings are passed over, or Open would give up a port that did open.
    if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) return;
    static_cast<RtMidiBackend*>(self)->failure_ = type;
  }

  // A port whose name cannot be read is not listed, nor one of Kiravo's own.
  std::vector<Port> CurrentPorts() {
    std::vector<Port> ports;
    const unsigned count = out_->getPortCount();
    for (unsigned number = 0; number < count; ++number) {
      std::string name = out_->getPortName(number);
      if (!name.empty() && !name.starts_with(ownPrefix_)) ports.push_back({number, std::move(name)});
    }
    return ports;
  }

  std::unique_ptr<RtMidiOut> out_;
  std::string ownPrefix_;  // "Kiravo:"
  std::vector<Port> listed_;
  std::optional<RtMidiError::Type> failure_;
};

}  // namespace

std::unique_ptr<MidiOutputBackend> StartRtMidiBackend(SystemMidiApi api,
                                                      const std::string& clientName) {
  const RtMidi::Api rtApi = RtMidiApiOf(api);
  if (!Compiled(rtApi) || !CanStart(api)) return nullptr;
  try {
    // The colon ends the client's name: with "Kiravo:" as prefix, "Kiravo:out" is skipped while
    // "Kiravo2:in" stays listed.
    return std::make_unique<RtMidiBackend>(std::make_unique<RtMidiOut>(rtApi, clientName),
                                           clientName + ":");
  } catch (const RtMidiError&) {
    return nullptr;
  }
}

}  // namespace kiravo
