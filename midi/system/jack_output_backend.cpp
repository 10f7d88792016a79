/*
 * Sends MIDI through the shared JACK client, on its own port alone or with that port connected to
 * a chosen system port. ListDevices fills the list that Open takes its index from, so it has to
 * run first. Open notes the connection's generation; sending, checking and closing compare it, so
 * that an output opened on one server does nothing on the client of a later one.
 */
#include "midi/system/jack_output_backend.h"

#include <algorithm>
#include <utility>

#include "midi/short_message.h"

namespace kiravo {

JackOutputBackend::JackOutputBackend(std::shared_ptr<JackConnection> jack, JackOutputKind kind)
    : jack_(std::move(jack)), kind_(kind) {}

JackOutputBackend::~JackOutputBackend() { Close(); }

std::vector<std::string> JackOutputBackend::ListDevices() {
  listed_.clear();
  if (JackClient* client = jack_->Client()) {
    if (kind_ == JackOutputKind::OwnPort) {
      listed_.emplace_back(OwnJackOutputName);
    } else {
      listed_ = client->Destinations();
    }
  }
  return listed_;
}

MidiOpenError JackOutputBackend::Open(std::size_t index) {
  Close();
  JackClient* client = jack_->Client();
  if (!client || index >= listed_.size()) return MidiOpenNoSuchDevice;
  if (kind_ == JackOutputKind::SystemPorts) {
    // The list may be older than the server's ports: a port that went away since is reported as no
    // such device, not as a driver error.
    const std::string& wanted = listed_[index];
    const std::vector<std::string> now = client->Destinations();
    if (std::find(now.begin(), now.end(), wanted) == now.end()) return MidiOpenNoSuchDevice;
    if (!client->ConnectOut(wanted)) return MidiOpenDriverError;
    connected_ = wanted;
  }
  open_ = true;
  generation_ = jack_->Generation();
  jack_->OpenedOutput();
  return MidiOpenOk;
}

void JackOutputBackend::SendBytes(std::span<const uint8_t> bytes) {
  JackClient* client = jack_->Client();
  if (!open_ || !client || jack_->Generation() != generation_ || bytes.empty()) return;
  const std::size_t length = WireLength(bytes[0]);
  // One message per call: bytes after the first message are dropped, and a message cut short is
  // not sent at all.
  if (length == 0 || bytes.size() < length) return;
  client->Send(bytes.first(length));
}

bool JackOutputBackend::StillThere() {
  JackClient* client = jack_->Client();
  if (!open_ || !client || jack_->Generation() != generation_) return false;
  if (kind_ == JackOutputKind::OwnPort) return true;
  const std::vector<std::string> now = client->Destinations();
  if (std::find(now.begin(), now.end(), connected_) == now.end()) return false;
  return client->ConnectOut(connected_);
}

void JackOutputBackend::Reset() {
  if (!open_) return;
  for (const ChannelControl& off : AllOffSequence) ControlChange(off.channel, off.controller, 0);
  if (JackClient* client = jack_->Client()) client->Flush();
}

void JackOutputBackend::Close() {
  if (!open_) return;
  // Cleared before the rest, so that a second Close, from Open or the destructor, does not count
  // the same output as closed twice.
  open_ = false;
  // The live input's notes end on "out" while it is still connected.
  jack_->ClosedOutput();
  JackClient* client = jack_->Client();
  // For the own port connected_ is empty, and connections made by others stay.
  if (client && jack_->Generation() == generation_ && !connected_.empty()) {
    client->Flush();
    client->DisconnectOut(connected_);
  }
  connected_.clear();
}

}  // namespace kiravo
