// Kiravo's one JACK client: MIDI "in" and "out", the synthesizer's "left" and "right", and the
// process callback that moves MIDI bytes and renders the synthesizer's audio.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "midi/short_message.h"

namespace kiravo {

class MidiInputQueue;
class RealTimeInput;

// What renders audio in the process callback. Render runs on JACK's real-time thread: it must
// not block, allocate or take a lock that the rest of the program holds for long.
class JackAudioSource {
 public:
  virtual ~JackAudioSource() = default;
  virtual void Render(std::span<float> left, std::span<float> right) = 0;
  // A message of the live input at this point of the period: between the Render of the frames
  // before it and the Render of those after it. Same thread and rules as Render.
  virtual void Play(ShortMessage /*message*/) {}
};

inline constexpr std::string_view JackInPortName = "in";
inline constexpr std::string_view JackOutPortName = "out";
inline constexpr std::string_view JackLeftPortName = "left";
inline constexpr std::string_view JackRightPortName = "right";

class JackClient {
 public:
  // Ports, clients or the server changed; called on one of JACK's threads.
  using ChangeHandler = std::function<void()>;

  // Connects to the running server (JACK_DEFAULT_SERVER or the default one) without starting
  // one, registers the four ports and activates; null when there is no server or that fails.
  // What arrives at "in" is parsed on Kiravo's input thread, a parser of its own, and goes into
  // `input` (nowhere when null).
  static std::unique_ptr<JackClient> Open(const std::string& name,
                                          std::shared_ptr<MidiInputQueue> input = nullptr);
  ~JackClient();
  JackClient(const JackClient&) = delete;
  JackClient& operator=(const JackClient&) = delete;

  std::string Name() const;  // as the server gave it, "Kiravo" unless that was taken
  std::string FullPortName(std::string_view port) const;  // "Kiravo:out"
  // False once the server has shut down under the client; every call is then harmless.
  bool IsAlive() const;

  // MIDI input ports of the other clients (where "out" can send), and their MIDI output ports
  // (what can play into "in"), in the server's order.
  std::vector<std::string> Destinations() const;
  std::vector<std::string> Sources() const;
  bool ConnectOut(const std::string& destination);
  void DisconnectOut(const std::string& destination);
  bool ConnectIn(const std::string& source);
  // Connects "left" and "right" to the first two physical playback ports, if not yet connected.
  void ConnectAudioToSpeakers();

  // Queues one message for "out" in the next period. A quarter of the queue is kept for endings
  // (note-off, pedal up, all sound off, all notes off): any other message is dropped (false, and
  // counted) when only that room is left; an ending that finds the queue full waits for the
  // periods to make room, up to about 200 ms. A period whose MIDI buffer is full keeps the rest
  // for the next one.
  bool Send(std::span<const uint8_t> bytes);
  // Waits, up to about 200 ms, until every queued message has left in a finished period.
  void Flush();
  uint64_t DeferredPeriods() const;  // periods that could not take every queued message
  uint64_t DroppedMessages() const;  // messages the queue had no room for

  void SetChangeHandler(ChangeHandler handler);
  // Null renders silence. Returns only when the callback no longer uses the old source.
  void SetAudioSource(JackAudioSource* source);

  uint32_t SampleRate() const;

  // The server's transport. A timebase master gives it bars, beats and a tempo; each period tells
  // the live input where it stands (BeginPeriod), or that no master does.
  bool HasTimebaseMaster() const;
  void StartTransport();
  void StopTransport();

  // The input played in the process callback: every whole channel message at "in" goes to it at
  // its frame (and no longer to the input queue), its messages leave "out" at their frames in the
  // same period, after what Send queued, and reach the audio source between its renders. Null
  // gives the input back to the queue. The one replaced ends its notes at the start of the next
  // period; returns once that period is over (or about 200 ms passed) and the callback no longer
  // uses it.
  void SetLiveInput(RealTimeInput* input);
  // Periods processed so far; a test or a benchmark waits on it.
  uint64_t Periods() const;

 private:
  struct State;
  explicit JackClient(std::unique_ptr<State> state);
  std::vector<std::string> OtherMidiPorts(unsigned long flags) const;
  std::unique_ptr<State> state_;
};

// Routes libjack's own error and information lines to the MIDI trace, once for the process.
void QuietJackLibrary();

}  // namespace kiravo
