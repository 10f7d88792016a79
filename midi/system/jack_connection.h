// Kiravo's JACK client across server restarts: opened once at start, reopened by Poll when a
// server comes (back), with its input queue, change handler and audio source carried over.
// The first open runs on a thread of its own, started by Start or by the first use, which waits
// for it.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>

#include "midi/system/jack_client.h"

namespace kiravo {

class JackConnection {
 public:
  // Opens nothing yet. Every client's input goes into `input` (nowhere when null).
  explicit JackConnection(std::string clientName, std::shared_ptr<MidiInputQueue> input = nullptr);
  // Tries the server once, in the background (once; every call after the first does nothing);
  // without one, Client() stays null until a Poll finds one.
  void Start();
  ~JackConnection();
  JackConnection(const JackConnection&) = delete;
  JackConnection& operator=(const JackConnection&) = delete;

  // The client while its server runs, else null. GUI thread only.
  JackClient* Client();
  // After a shutdown, frees the dead client; without a client, tries to open one. True when a
  // client was opened or lost, so the device lists changed. GUI thread only.
  bool Poll();
  // Every client opened from now on carries these; the current one too.
  void SetChangeHandler(JackClient::ChangeHandler handler);
  void SetAudioSource(JackAudioSource* source);
  JackAudioSource* AudioSource() const { return audio_; }
  // The input played in the process callback (see JackClient::SetLiveInput), on every client
  // opened from now on; it plays only while an output through "out" is open, else the input goes
  // to the queue as before. Null before the input goes away. GUI thread only.
  void SetLiveInput(RealTimeInput* input);
  // An output through "out" opened or closed: the built-in synthesizer in this client, "out"
  // itself or "out" connected to a port. Closing the last one ends the live input's notes there.
  void OpenedOutput();
  void ClosedOutput();
  const std::string& RequestedName() const { return name_; }
  // Counts the clients opened so far; what was opened on an earlier one is gone.
  uint64_t Generation() {
    Settle();
    return generation_;
  }

 private:
  void Adopt(std::unique_ptr<JackClient> client);
  // Takes the client of the first open once it is there.
  void Settle();
  void ApplyLiveInput();

  std::string name_;
  std::future<std::unique_ptr<JackClient>> opening_;
  bool started_ = false;
  std::unique_ptr<JackClient> client_;
  std::shared_ptr<MidiInputQueue> input_;
  JackClient::ChangeHandler change_;
  JackAudioSource* audio_ = nullptr;
  RealTimeInput* live_ = nullptr;
  int openOutputs_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace kiravo
