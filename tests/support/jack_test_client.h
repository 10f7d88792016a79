// A JACK client for tests and benchmarks: MIDI and audio inputs that keep what arrives, with the
// arrival time on the steady (monotonic) clock, a MIDI output that plays what it is given, and a
// record of the server's transport period by period.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kiravo::test {

class JackTestClient {
 public:
  struct MidiArrival {
    std::vector<uint8_t> bytes;
    std::chrono::steady_clock::time_point at;  // when the period that carried it was processed
    uint64_t frame = 0;  // on the server's frame clock: the period's first frame plus the offset
  };

  // Where the transport stood at a period's first frame.
  struct TransportSample {
    uint64_t frame = 0;  // the period's first frame on the server's frame clock
    bool rolling = false;
    bool bbt = false;  // a timebase master gave bars and beats
    double beat = 0;   // beats since bar 1 beat 1
    double bpm = 0;
  };

  // Connects to the running server (JACK_DEFAULT_SERVER) without starting one; check ok().
  explicit JackTestClient(const std::string& name);
  ~JackTestClient();
  JackTestClient(const JackTestClient&) = delete;
  JackTestClient& operator=(const JackTestClient&) = delete;

  bool ok() const;
  std::string fullName(const std::string& port) const;  // "client:port"
  // Before activate(): one MIDI input and one mono audio input of this client.
  bool addMidiInput(const std::string& port);
  bool addAudioInput(const std::string& port);
  bool addMidiOutput(const std::string& port);
  bool activate();
  bool connect(const std::string& source, const std::string& destination);

  // Port names of the whole graph matching a regular expression, as jack_get_ports gives them.
  std::vector<std::string> ports(const std::string& pattern = {}) const;
  std::vector<std::string> connections(const std::string& port) const;
  uint32_t periodFrames() const;
  uint32_t sampleRate() const;

  // What arrived since the last call.
  std::vector<MidiArrival> takeMidi();
  std::vector<float> takeAudio();
  // The same, with the server's frame of the first sample taken.
  std::vector<float> takeAudio(uint64_t& firstFrame);

  // Queues one message for the MIDI output: each leaves as one event of its own, in the order
  // given, in the next periods.
  void sendMidi(std::vector<uint8_t> bytes);
  // Waits until every queued message has left; false when the timeout came first.
  bool awaitMidiSent(std::chrono::milliseconds timeout);
  // When each message left since the last call: the time its period was processed.
  std::vector<std::chrono::steady_clock::time_point> takeSendTimes();

  // From now on, every period notes where the transport stands; takeTransport hands them out.
  void recordTransport();
  std::vector<TransportSample> takeTransport();

  // The server's frame of the first frame of the period processed last (0 before the first).
  uint64_t periodStart() const;
  // Queues one message to leave at this frame of the server's clock; a frame already past leaves
  // at the start of the next period. Scheduled messages go out before those of sendMidi.
  void sendMidiAt(uint64_t frame, std::vector<uint8_t> bytes);
  // The frames the scheduled messages left at, in the order they left, since the last call.
  std::vector<uint64_t> takeSentFrames();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kiravo::test
