/*
 * Joins the device lists of several backends into one numbered list and keeps at most one device
 * open, to which all messages go. ListDevices fills the table that Open looks numbers up in, and
 * each successful Open issues a new handle. Calls that take a handle are dropped unless it names
 * the current opening, so late messages for an earlier device cannot reach its successor.
 */
#include "midi/midi_out_port.h"

#include <thread>
#include <utility>

namespace kiravo {

namespace {

// One entry of the device list: the backend that offers it and its place in that backend's list.
struct ListedDevice {
  // Not owned: it points into Impl::backends, which is filled once by the constructor.
  MidiOutputBackend* backend;
  std::size_t index;
};

constexpr std::chrono::milliseconds SweepPause{10};

void Sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace

struct MidiOutPort::Impl {
  std::vector<std::unique_ptr<MidiOutputBackend>> backends;
  std::vector<ListedDevice> listed;
  // Tells a list never asked for from one that came back empty.
  bool hasListed = false;
  MidiOutputBackend* openBackend = nullptr;
  MidiHandle current = NoMidiHandle;
  // Survives Close, so reopening the same device still gives a different handle.
  MidiHandle lastIssued = NoMidiHandle;
  Pause pause = Sleep;
  CloseHandler closing;

  // The open device while the handle names its current opening, else null.
  MidiOutputBackend* BackendOf(MidiHandle port) const;

  MidiHandle NextHandle() {
    ++lastIssued;
    // The count wraps from 0xFFFFFFFF to 0, which is skipped, giving 1.
    if (lastIssued == NoMidiHandle) ++lastIssued;  // after wrapping, never hand out "none"
    return lastIssued;
  }
};

MidiOutPort::MidiOutPort(std::vector<std::unique_ptr<MidiOutputBackend>> backends)
    : impl_(std::make_unique<Impl>()) {
  for (auto& backend : backends) {
    // Null backends are dropped here, so the other methods need not test for them.
    if (backend) impl_->backends.push_back(std::move(backend));
  }
}

// A port that goes away leaves nothing sounding.
MidiOutPort::~MidiOutPort() { Close(); }

std::vector<std::string> MidiOutPort::ListDevices() {
  std::vector<std::string> names;
  impl_->listed.clear();
  for (auto& backend : impl_->backends) {
    std::vector<std::string> own = backend->ListDevices();
    for (std::size_t i = 0; i < own.size(); ++i) {
      // With two devices in the first backend and three in the second, position 3 becomes index 1
      // of the second. Both lists grow together, so a name's position is its device number.
      impl_->listed.push_back({backend.get(), i});
      names.push_back(std::move(own[i]));
    }
  }
  impl_->hasListed = true;
  return names;
}

MidiOpenError MidiOutPort::Open(int16_t deviceNumber) {
  // Comes before the number is checked, so a failed Open leaves the port closed and the former
  // device is not restored.
  Close();
  if (!impl_->hasListed) ListDevices();
  // The default output is the first listed device: the built-in synthesizer where it exists.
  const int position = deviceNumber == -1 ? 0 : deviceNumber;
  if (position < 0 || static_cast<std::size_t>(position) >= impl_->listed.size()) {
    return MidiOpenNoSuchDevice;
  }
  const ListedDevice& device = impl_->listed[static_cast<std::size_t>(position)];
  const MidiOpenError result = device.backend->Open(device.index);
  if (result != MidiOpenOk) return result;
  impl_->openBackend = device.backend;
  impl_->current = impl_->NextHandle();
  return MidiOpenOk;
}

void MidiOutPort::Close() {
  if (impl_->openBackend == nullptr) return;
  // Runs while openBackend and current are still set, so the handler can send last messages, such
  // as note-offs, through the handle it is given.
  if (impl_->closing) impl_->closing(impl_->current);
  // The port counts as closed before the backend is reset, so nothing more is sent to it through
  // this port.
  MidiOutputBackend* backend = std::exchange(impl_->openBackend, nullptr);
  impl_->current = NoMidiHandle;
  backend->Reset();
  backend->Close();
}

bool MidiOutPort::IsOpen() const { return impl_->openBackend != nullptr; }

bool MidiOutPort::OpenDeviceStillThere() {
  return impl_->openBackend == nullptr || impl_->openBackend->StillThere();
}

MidiHandle MidiOutPort::Handle() const { return impl_->current; }

MidiOutputBackend* MidiOutPort::Impl::BackendOf(MidiHandle port) const {
  // After a reopening the current handle may be 2; a caller still holding 1 gets null and its
  // message is dropped.
  return port != NoMidiHandle && port == current ? openBackend : nullptr;
}

void MidiOutPort::NoteOn(MidiHandle port, int16_t channel, int16_t note, uint8_t velocity) {
  if (MidiOutputBackend* backend = impl_->BackendOf(port)) {
    backend->NoteOn(ChannelBits(channel), DataBits(note), DataBits(velocity));
  }
}

void MidiOutPort::NoteOff(MidiHandle port, int16_t channel, int16_t note) {
  if (MidiOutputBackend* backend = impl_->BackendOf(port)) {
    backend->NoteOff(ChannelBits(channel), DataBits(note), FullVelocity);
  }
}

void MidiOutPort::Send(ShortMessage message) {
  if (impl_->openBackend == nullptr) return;
  impl_->openBackend->SendBytes(message.Bytes());
}

void MidiOutPort::SendTo(MidiHandle port, ShortMessage message) {
  if (MidiOutputBackend* backend = impl_->BackendOf(port)) backend->SendBytes(message.Bytes());
}

void MidiOutPort::AllOffSweep() {
  for (const ChannelControl& off : AllOffSequence) {
    if (impl_->openBackend != nullptr) {
      impl_->openBackend->ControlChange(off.channel, off.controller, 0);
    }
    // The pause happens even when the port is closed, and it blocks the calling thread for the
    // whole sweep.
    impl_->pause(SweepPause);
  }
}

void MidiOutPort::SetCloseHandler(CloseHandler handler) { impl_->closing = std::move(handler); }

// An empty function brings back the real sleep, so the sweep can call pause without testing it.
void MidiOutPort::SetPause(Pause pause) { impl_->pause = pause ? std::move(pause) : Pause(Sleep); }

}  // namespace kiravo
