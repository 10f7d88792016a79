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

constexpr std::chrono::milliseconds SweepGap{10};

void Sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace

struct MidiOutPort::Impl {
  std::vector<std::unique_ptr<MidiOutputBackend>> backends;
  std::vector<ListedDevice> listed;
  bool hasListed = false;
  MidiOutputBackend* openBackend = nullptr;
  MidiHandle current = NoMidiHandle;
  MidiHandle lastIssued = NoMidiHandle;
  Pause pause = Sleep;
  CloseHandler closing;
  OpenedHandler openedListener;
  SweepTimer* timer = nullptr;

  // The sweep under way: `sent` of AllOffSequence went to the open device.
  bool sweeping = false;
  std::size_t sent = 0;
  // A change of device: the open device closes after the sweep, then `target` opens.
  bool switching = false;
  int16_t target = -1;
  OpenHandler opened;

  // The open device while the handle names its current opening, else null.
  MidiOutputBackend* BackendOf(MidiHandle port) const;

  // Sends the next message, or ends the sweep once the gap after the last one has passed.
  void Step(MidiOutPort& port);
  // Stops the sweep and forgets a change under way.
  void Cancel();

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
  if (impl_->openedListener) impl_->openedListener(impl_->current);
  return MidiOpenOk;
}

void MidiOutPort::Close() {
  impl_->Cancel();
  if (impl_->openBackend == nullptr) return;
  if (impl_->closing) impl_->closing(impl_->current);
  MidiOutputBackend* backend = std::exchange(impl_->openBackend, nullptr);
  impl_->current = NoMidiHandle;
  backend->Reset();
  backend->Close();
}

void MidiOutPort::ChangeDevice(int16_t deviceNumber, OpenHandler opened) {
  if (impl_->openBackend == nullptr) {
    const MidiOpenError result = Open(deviceNumber);
    if (opened) opened(result);
    return;
  }
  impl_->target = deviceNumber;
  impl_->opened = std::move(opened);
  if (impl_->switching) return;  // the sweep under way ends the old device's notes
  impl_->switching = true;
  const bool running = impl_->sweeping;
  impl_->sweeping = true;
  impl_->sent = 0;
  if (running && impl_->timer != nullptr) return;  // an ALLES AUS under way starts over
  impl_->Step(*this);
}

bool MidiOutPort::Switching() const { return impl_->switching; }

bool MidiOutPort::IsOpen() const { return impl_->openBackend != nullptr && !impl_->switching; }

bool MidiOutPort::OpenDeviceStillThere() {
  return !IsOpen() || impl_->openBackend->StillThere();
}

MidiHandle MidiOutPort::Handle() const { return impl_->switching ? NoMidiHandle : impl_->current; }

MidiOutputBackend* MidiOutPort::Impl::BackendOf(MidiHandle port) const {
  return port != NoMidiHandle && port == current && !switching ? openBackend : nullptr;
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
  if (!IsOpen()) return;
  impl_->openBackend->SendBytes(message.Bytes());
}

void MidiOutPort::SendTo(MidiHandle port, ShortMessage message) {
  if (MidiOutputBackend* backend = impl_->BackendOf(port)) backend->SendBytes(message.Bytes());
}

void MidiOutPort::AllOffSweep() {
  if (!IsOpen()) return;
  const bool running = impl_->sweeping;
  impl_->sweeping = true;
  impl_->sent = 0;
  if (running && impl_->timer != nullptr) return;  // the next step sends the first message again
  impl_->Step(*this);
}

bool MidiOutPort::Sweeping() const { return impl_->sweeping; }

void MidiOutPort::SweepStep() {
  if (impl_->sweeping) impl_->Step(*this);
}

// Without a timer the steps follow each other here, each message followed by its pause.
void MidiOutPort::Impl::Step(MidiOutPort& port) {
  if (timer == nullptr) {
    while (sweeping && sent < AllOffSequence.size()) {
      const ChannelControl& off = AllOffSequence[sent++];
      openBackend->ControlChange(off.channel, off.controller, 0);
      pause(SweepGap);
    }
  } else if (sent < AllOffSequence.size()) {
    const ChannelControl& off = AllOffSequence[sent++];
    openBackend->ControlChange(off.channel, off.controller, 0);
    timer->Start(SweepGap);
    return;
  }
  if (!sweeping) return;  // a close during a pause ended it
  sweeping = false;
  sent = 0;
  if (!std::exchange(switching, false)) return;

  // The sweep was the old device's reset: its notes end, it closes, the new one opens.
  OpenHandler handler = std::exchange(opened, {});
  if (closing) closing(current);
  MidiOutputBackend* backend = std::exchange(openBackend, nullptr);
  current = NoMidiHandle;
  backend->Close();
  const MidiOpenError result = port.Open(target);
  if (handler) handler(result);
}

void MidiOutPort::Impl::Cancel() {
  if (sweeping && timer != nullptr) timer->Stop();
  sweeping = false;
  switching = false;
  sent = 0;
  opened = {};
}

void MidiOutPort::SetSweepTimer(SweepTimer* timer) {
  if (timer == impl_->timer) return;
  if (impl_->timer != nullptr && impl_->sweeping) impl_->timer->Stop();
  impl_->timer = timer;
  if (!impl_->sweeping) return;
  if (timer != nullptr) {
    timer->Start(SweepGap);
  } else {
    impl_->Step(*this);  // the rest of the sweep waits its gaps here
  }
}

void MidiOutPort::SetCloseHandler(CloseHandler handler) { impl_->closing = std::move(handler); }

void MidiOutPort::SetOpenedHandler(OpenedHandler handler) {
  impl_->openedListener = std::move(handler);
}

// An empty function brings back the real sleep, so the sweep can call pause without testing it.
void MidiOutPort::SetPause(Pause pause) { impl_->pause = pause ? std::move(pause) : Pause(Sleep); }

}  // namespace kiravo
