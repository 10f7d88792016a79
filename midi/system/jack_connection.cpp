/*
 * Holds a JackClient and replaces it in Poll once its server has gone. The first open runs on
 * another thread, and calls that need its result wait in Settle. Handler, audio source and live
 * input are remembered here, so that Adopt can hand them to each new client.
 */
#include "midi/system/jack_connection.h"

#include <utility>

#include "midi/midi_trace.h"

namespace kiravo {

JackConnection::JackConnection(std::string clientName, std::shared_ptr<MidiInputQueue> input)
    : name_(std::move(clientName)), input_(std::move(input)) {}

void JackConnection::Start() {
  if (started_) return;
  started_ = true;
  // The task works on its own copies of name and input, not on this object's members.
  opening_ = std::async(std::launch::async,
                        [name = name_, input = input_] { return JackClient::Open(name, input); });
}

JackConnection::~JackConnection() {
  if (opening_.valid()) Adopt(opening_.get());
  if (client_) {
    client_->SetLiveInput(nullptr);
    client_->SetAudioSource(nullptr);
  }
}

void JackConnection::Settle() {
  Start();
  if (opening_.valid()) Adopt(opening_.get());
}

JackClient* JackConnection::Client() {
  Settle();
  return client_ && client_->IsAlive() ? client_.get() : nullptr;
}

bool JackConnection::Poll() {
  Settle();
  if (client_ && client_->IsAlive()) return false;
  const bool lost = client_ != nullptr;
  if (lost) {
    MidiTrace("JACK server gone");
    client_.reset();
  }
  Adopt(JackClient::Open(name_, input_));
  if (client_) MidiTrace("JACK client opened as " + client_->Name());
  // Also true when the old client was lost and no new one opened.
  return lost || client_ != nullptr;
}

void JackConnection::SetChangeHandler(JackClient::ChangeHandler handler) {
  Settle();
  change_ = std::move(handler);
  if (client_) client_->SetChangeHandler(change_);
}

void JackConnection::SetAudioSource(JackAudioSource* source) {
  Settle();
  audio_ = source;
  if (!client_) return;
  client_->SetAudioSource(source);
  if (source) client_->ConnectAudioToSpeakers();
}

void JackConnection::SetLiveInput(RealTimeInput* input) {
  Settle();
  live_ = input;
  ApplyLiveInput();
}

void JackConnection::OpenedOutput() {
  Settle();
  ++openOutputs_;
  ApplyLiveInput();
}

void JackConnection::ClosedOutput() {
  Settle();
  if (openOutputs_ > 0) --openOutputs_;
  ApplyLiveInput();
}

void JackConnection::ApplyLiveInput() {
  // With no output open, the client gets null and its input returns to the queue. Going from one
  // open output to two changes nothing.
  if (client_) client_->SetLiveInput(openOutputs_ > 0 ? live_ : nullptr);
}

void JackConnection::Adopt(std::unique_ptr<JackClient> client) {
  client_ = std::move(client);
  if (!client_) return;
  ++generation_;
  client_->SetChangeHandler(change_);
  // get() has already emptied opening_, so the Settle inside SetAudioSource cannot lead back here.
  if (audio_) SetAudioSource(audio_);
  ApplyLiveInput();
}

}  // namespace kiravo
