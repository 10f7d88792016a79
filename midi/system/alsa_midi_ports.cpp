/*
 * Publishes two virtual ALSA sequencer ports, one to receive and one to send, and can subscribe
 * one more input to a source picked by name. Incoming messages run from RtMidi's input thread
 * through a parser into the input queue, which Ports keeps alive. Outgoing messages run from the
 * output backend through Send to the virtual output, which stays open when the backend is closed.
 * Start alone builds an AlsaMidiPorts, with both port objects made, so the other methods use them
 * without null checks.
 */
#include "midi/system/alsa_midi_ports.h"

#include <RtMidi.h>

#if defined(__linux__)
#include <alsa/asoundlib.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#endif

#include <algorithm>
#include <array>
#include <string>
#include <mutex>
#include <span>
#include <vector>
#include <utility>

#include "midi/midi_input_queue.h"
#include "midi/midi_trace.h"
#include "midi/short_message.h"

namespace kiravo {

namespace {

constexpr const char* InPortName = "in";
constexpr const char* OutPortName = "out";

// The device must be both readable and writable for this user; a node that exists without those
// rights counts as absent, and Start then returns null before it creates an RtMidi client.
bool SequencerPresent() {
#if defined(__linux__)
  return access("/dev/snd/seq", R_OK | W_OK) == 0;
#else
  return false;
#endif
}

// RtMidi reports failures here instead of on the terminal; the callers check the port state.
void IgnoreError(RtMidiError::Type, const std::string&, void*) {}

#if defined(__linux__)
// ALSA passes a printf format with its arguments. Text beyond 511 characters is cut, since
// vsnprintf keeps the last of the 512 bytes for the terminator; a null file or function name
// becomes an empty string.
void AlsaLine(const char* file, int line, const char* function, int, const char* format, ...) {
  std::array<char, 512> text{};
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text.data(), text.size(), format, arguments);
  va_end(arguments);
  MidiTrace(std::string("ALSA: ") + (file ? file : "") + ":" + std::to_string(line) + " " +
            (function ? function : "") + ": " + text.data());
}
#endif

}  // namespace

void QuietAlsaLibrary() {
#if defined(__linux__)
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(&AlsaLine); });
#endif
}

// One RtMidi input with its own parser, called on that input's own thread. The stream is
// declared first, so that it outlives the port whose thread feeds it.
struct AlsaInput {
  explicit AlsaInput(MidiInputQueue* queue) : stream(queue) {}

  MidiInputStream stream;
  std::unique_ptr<RtMidiIn> in;

  static void Received(double, std::vector<unsigned char>* message, void* self) {
    if (!message || message->empty()) return;
    static_cast<AlsaInput*>(self)->stream.Feed(
        std::span<const uint8_t>(message->data(), message->size()));
  }

  // Every byte stream: system exclusive, time code and active sensing are the parser's to skip.
  void Listen() {
    in->setErrorCallback(&IgnoreError, nullptr);
    in->ignoreTypes(false, false, false);
    // RtMidi keeps this raw address, so the object must not move: Ports holds it by unique_ptr,
    // and moving that pointer leaves it in place. The callback is set before a port opens, or
    // early messages would land in RtMidi's own queue, which is not read here.
    in->setCallback(&AlsaInput::Received, this);
  }
};

struct AlsaMidiPorts::Ports {
  std::shared_ptr<MidiInputQueue> input;  // outlives both inputs' threads
  std::unique_ptr<AlsaInput> ownIn;
  std::unique_ptr<RtMidiOut> ownOut;
  std::unique_ptr<AlsaInput> chosenSource;  // a port of its own, subscribed to the chosen source

  std::unique_ptr<AlsaInput> MakeInput(const std::string& clientName) {
    auto made = std::make_unique<AlsaInput>(input.get());
    made->in = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, clientName);
    made->Listen();
    return made;
  }
};

AlsaMidiPorts::AlsaMidiPorts(std::string clientName, std::unique_ptr<Ports> ports)
    : clientName_(std::move(clientName)), ports_(std::move(ports)) {}

AlsaMidiPorts::~AlsaMidiPorts() {
  if (ports_->chosenSource) ports_->chosenSource->in->closePort();
  ports_->ownIn->in->closePort();
  ports_->ownOut->closePort();
}

std::shared_ptr<AlsaMidiPorts> AlsaMidiPorts::Start(const std::string& clientName,
                                                    std::shared_ptr<MidiInputQueue> input) {
  if (!SequencerPresent()) return nullptr;
  std::vector<RtMidi::Api> apis;
  RtMidi::getCompiledApi(apis);
  // RtMidi falls back to another API when the requested one is not built in, so its absence has to
  // be caught here.
  if (std::find(apis.begin(), apis.end(), RtMidi::LINUX_ALSA) == apis.end()) return nullptr;
  auto ports = std::make_unique<Ports>();
  ports->input = std::move(input);
  try {
    ports->ownIn = ports->MakeInput(clientName);
    ports->ownOut = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, clientName);
    ports->ownOut->setErrorCallback(&IgnoreError, nullptr);
    ports->ownIn->in->openVirtualPort(InPortName);
    ports->ownOut->openVirtualPort(OutPortName);
  } catch (const RtMidiError&) {
    return nullptr;
  }
  // The constructor is private, which rules out make_shared.
  return std::shared_ptr<AlsaMidiPorts>(new AlsaMidiPorts(clientName, std::move(ports)));
}

std::vector<std::string> AlsaMidiPorts::Sources() {
  std::vector<std::string> names;
  RtMidiIn& in = *ports_->ownIn->in;
  // The colon limits the match to the exact client: for "Kiravo", a name starting "Kiravo:" is
  // dropped and one starting "Kiravo2:" stays.
  const std::string own = clientName_ + ":";
  const unsigned count = in.getPortCount();
  for (unsigned number = 0; number < count; ++number) {
    std::string name = in.getPortName(number);
    if (!name.empty() && !name.starts_with(own)) names.push_back(std::move(name));
  }
  return names;
}

bool AlsaMidiPorts::ConnectSource(std::string_view name) {
  RtMidiIn& in = *ports_->ownIn->in;
  const unsigned count = in.getPortCount();
  for (unsigned number = 0; number < count; ++number) {
    if (in.getPortName(number) != name) continue;
    try {
      // The new input is opened before the old one closes, so a failure leaves the former source
      // connected. Once the error callback is set, openPort reports failure without an exception,
      // hence the isPortOpen test; the RtMidiIn constructor runs before that and can still throw.
      std::unique_ptr<AlsaInput> source = ports_->MakeInput(clientName_);
      source->in->openPort(number, InPortName);
      if (!source->in->isPortOpen()) return false;
      if (ports_->chosenSource) ports_->chosenSource->in->closePort();
      ports_->chosenSource = std::move(source);
      return true;
    } catch (const RtMidiError&) {
      return false;
    }
  }
  return false;
}

void AlsaMidiPorts::Send(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  // Only the first message in the span is sent: with a WireLength of 3, five bytes are cut to
  // three, and two bytes send nothing.
  const std::size_t length = WireLength(bytes[0]);
  if (length == 0 || bytes.size() < length) return;
  ports_->ownOut->sendMessage(bytes.data(), length);
}

namespace {

class OwnAlsaOutput final : public MidiOutputBackend {
 public:
  explicit OwnAlsaOutput(std::shared_ptr<AlsaMidiPorts> ports) : ports_(std::move(ports)) {}

  std::vector<std::string> ListDevices() override { return {OwnAlsaOutputName}; }
  MidiOpenError Open(std::size_t index) override {
    // A wrong index also closes a device that was open.
    open_ = index == 0;
    return open_ ? MidiOpenOk : MidiOpenNoSuchDevice;
  }
  void SendBytes(std::span<const uint8_t> bytes) override {
    if (open_) ports_->Send(bytes);
  }
  void Reset() override {
    if (!open_) return;
    for (const ChannelControl& off : AllOffSequence) ControlChange(off.channel, off.controller, 0);
  }
  // The port stays: connections made to it survive a change of device.
  void Close() override { open_ = false; }

 private:
  std::shared_ptr<AlsaMidiPorts> ports_;
  bool open_ = false;
};

}  // namespace

std::unique_ptr<MidiOutputBackend> MakeOwnAlsaOutput(std::shared_ptr<AlsaMidiPorts> ports) {
  return std::make_unique<OwnAlsaOutput>(std::move(ports));
}

}  // namespace kiravo
