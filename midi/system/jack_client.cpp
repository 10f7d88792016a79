#include "midi/system/jack_client.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <jack/transport.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <semaphore>
#include <thread>
#include <utility>

#include "midi/midi_input_parser.h"
#include "midi/midi_input_queue.h"
#include "midi/midi_trace.h"
#include "midi/realtime_input.h"
#include "midi/short_message.h"

namespace kiravo {

namespace {

using namespace std::chrono_literals;

constexpr std::size_t OutQueueBytes = 1 << 16;
// What only endings may fill: a full queue still takes every note-off, pedal-up and all-notes-off.
constexpr std::size_t EndingRoomBytes = OutQueueBytes / 4;
// How long an ending waits for the process callback to make room before it counts as dropped.
constexpr auto EndingWait = 200ms;
constexpr std::size_t InQueueBytes = 1 << 16;
// A longer event (system exclusive) is not passed on: Kiravo reads no system exclusive.
constexpr std::size_t LongestInputEvent = 255;
// The live input's messages of one period that also reach the audio source; more go to "out" only.
constexpr std::size_t LiveEventsPerPeriod = 4096;

void TraceLine(const char* prefix, const char* text) {
  std::string line(prefix);
  line += text ? text : "";
  MidiTrace(line);
}

// A message that ends sound: a note-off (or a note-on at velocity 0), the pedal going up, all
// sound off, all notes off.
bool IsEnding(std::span<const uint8_t> bytes) {
  if (bytes.size() != 3) return false;
  switch (bytes[0] & 0xF0) {
    case 0x80:
      return true;
    case 0x90:
      return bytes[2] == 0;
    case 0xB0:
      return (bytes[1] == 64 && bytes[2] < 64) || bytes[1] == 120 || bytes[1] == 123;
    default:
      return false;
  }
}

// The position a timebase master gives, in beats from bar 1 beat 1; none without bars and beats.
std::optional<TransportPosition> MasterPosition(jack_transport_state_t state,
                                                const jack_position_t& position) {
  if ((position.valid & JackPositionBBT) == 0 || position.ticks_per_beat <= 0 ||
      position.beats_per_minute <= 0) {
    return std::nullopt;
  }
  TransportPosition at;
  at.rolling = state == JackTransportRolling;
  at.beat = (position.bar - 1) * static_cast<double>(position.beats_per_bar) + (position.beat - 1) +
            position.tick / position.ticks_per_beat;
  at.bpm = position.beats_per_minute;
  return at;
}

std::vector<std::string> TakeNames(const char** list) {
  std::vector<std::string> names;
  if (!list) return names;
  for (const char** name = list; *name; ++name) names.emplace_back(*name);
  jack_free(list);
  return names;
}

}  // namespace

void QuietJackLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    jack_set_error_function([](const char* text) { TraceLine("JACK: ", text); });
    jack_set_info_function([](const char* text) { TraceLine("JACK: ", text); });
  });
}

struct JackClient::State {
  jack_client_t* client = nullptr;
  jack_port_t* in = nullptr;
  jack_port_t* out = nullptr;
  jack_port_t* left = nullptr;
  jack_port_t* right = nullptr;
  jack_ringbuffer_t* outQueue = nullptr;  // [length][bytes]..., GUI thread to process callback
  jack_ringbuffer_t* inQueue = nullptr;   // [length][bytes]..., process callback to input thread
  std::mutex sendMutex;                   // more than one thread may send
  uint64_t stalledAt = UINT64_MAX;        // the period of the last ending that found no room
  std::atomic<bool> alive{true};
  std::atomic<uint64_t> periods{0};
  std::atomic<uint64_t> deferred{0};
  std::atomic<uint64_t> dropped{0};
  std::atomic<JackAudioSource*> audio{nullptr};
  std::atomic<bool> rendering{false};
  std::atomic<RealTimeInput*> live{nullptr};
  std::atomic<RealTimeInput*> liveEnding{nullptr};  // replaced: ends its notes next period
  std::atomic<bool> playingLive{false};              // the callback uses `live` or `liveEnding`
  std::atomic<bool> liveFed{false};                  // since the input thread last looked
  PendingEndings liveEndings;                        // of the process callback alone
  MidiInputParser liveParser;                        // the callback's, for the live input
  std::atomic<bool> liveEndingsWait{false};
  std::mutex liveMutex;                              // the input thread's view of the live input
  RealTimeInput* liveToWake = nullptr;

  std::counting_semaphore<> inputReady{0};
  std::atomic<bool> stopInput{false};
  std::shared_ptr<MidiInputQueue> input;  // null: input is read and goes nowhere
  MidiInputStream stream{nullptr};        // of the input thread alone
  PendingEndings overflow;                // endings the full ring had no room for
  std::atomic<bool> overflowing{false};   // events were dropped or kept aside since the last look
  std::atomic<uint64_t> inputDropped{0};
  std::mutex changeMutex;
  ChangeHandler changeHandler;
  std::thread inputThread;

  ~State() {
    if (client) {
      jack_deactivate(client);
      jack_client_close(client);
    }
    stopInput = true;
    inputReady.release();
    if (inputThread.joinable()) inputThread.join();
    if (outQueue) jack_ringbuffer_free(outQueue);
    if (inQueue) jack_ringbuffer_free(inQueue);
  }

  void Changed() {
    std::lock_guard lock(changeMutex);
    if (changeHandler) changeHandler();
  }

  static int Process(jack_nframes_t frames, void* self) {
    static_cast<State*>(self)->ProcessPeriod(frames);
    return 0;
  }

  // The live input's messages of one period: into "out" at their frames, in rising order, and
  // kept for the audio source.
  struct LiveOut final : FrameSink {
    State& state;
    void* buffer;
    jack_nframes_t frames;
    jack_nframes_t last = 0;
    std::size_t kept = 0;
    LiveOut(State& s, void* b, jack_nframes_t f) : state(s), buffer(b), frames(f) {}
    bool Send(uint32_t frame, ShortMessage message) override {
      frame = std::clamp<jack_nframes_t>(frame, last, frames == 0 ? 0 : frames - 1);
      last = frame;
      if (kept < state.liveEvents.size()) state.liveEvents[kept++] = {frame, message};
      const std::array<uint8_t, 3> bytes = {message.status, message.data1, message.data2};
      const std::size_t length = WireLength(message.status);
      if (length == 0 || jack_midi_event_write(buffer, frame, bytes.data(), length) != 0) {
        state.deferred.fetch_add(1, std::memory_order_relaxed);
        // An ending waits for the next period; anything else is lost.
        if (length == 3 && IsEnding(std::span<const uint8_t>(bytes.data(), 3))) {
          state.liveEndings.Add(message);
          state.liveEndingsWait.store(true, std::memory_order_relaxed);
        }
        return false;
      }
      return true;
    }
  };
  // The live input's endings a full period could not take, first in the next one.
  void WriteLiveEndings(void* buffer) {
    if (!liveEndingsWait.exchange(false, std::memory_order_relaxed)) return;
    struct Writer {
      State* state;
      void* buffer;
    } writer{this, buffer};
    liveEndings.Take([&writer](ShortMessage message) {
      const std::array<uint8_t, 3> bytes = {message.status, message.data1, message.data2};
      if (jack_midi_event_write(writer.buffer, 0, bytes.data(), 3) != 0) {
        writer.state->liveEndings.Add(message);
        writer.state->liveEndingsWait.store(true, std::memory_order_relaxed);
      }
    });
  }
  struct FramedMessage {
    jack_nframes_t frame = 0;
    ShortMessage message;
  };

  void ProcessPeriod(jack_nframes_t frames) {
    void* outBuffer = jack_port_get_buffer(out, frames);
    jack_midi_clear_buffer(outBuffer);
    WriteOutput(outBuffer);
    WriteLiveEndings(outBuffer);
    playingLive.store(true);
    LiveOut liveOut(*this, outBuffer, frames);
    if (RealTimeInput* ending = liveEnding.exchange(nullptr)) ending->EndAll(0, liveOut);
    RealTimeInput* player = live.load();
    if (player) {
      jack_position_t position;
      const jack_transport_state_t state = jack_transport_query(client, &position);
      const std::optional<TransportPosition> master = MasterPosition(state, position);
      player->BeginPeriod(frames, master ? &*master : nullptr, liveOut);
    }
    ReadInput(frames, player, liveOut);
    if (player) player->FinishPeriod(frames, liveOut);
    playingLive.store(false);
    RenderAudio(frames, std::span<const FramedMessage>(liveEvents.data(), liveOut.kept));
    periods.fetch_add(1, std::memory_order_release);
  }

  // Whole events go to the input thread through the ring. One that finds no room, and every one
  // after it until the input thread has caught up, is dropped and counted, unless it ends
  // something: those wait in `overflow`, one per note, and never get lost.
  // With a live input, whole channel messages go to it instead, at their frames.
  void ReadInput(jack_nframes_t frames, RealTimeInput* player, FrameSink& liveOut) {
    void* buffer = jack_port_get_buffer(in, frames);
    const jack_nframes_t count = jack_midi_get_event_count(buffer);
    bool any = false;
    bool fed = false;
    for (jack_nframes_t i = 0; i < count; ++i) {
      jack_midi_event_t event;
      if (jack_midi_event_get(&event, buffer, i) != 0) continue;
      if (event.size == 0 || event.size > LongestInputEvent) continue;
      if (player) {
        // Every byte through the callback's own parser, so that running status, several messages
        // in one event and broken ones are read as the input thread reads them: an input of two
        // paths would leave the chords one path started for the other to end.
        for (std::size_t b = 0; b < event.size; ++b) {
          const std::optional<ShortMessage> message = liveParser.Push(event.buffer[b]);
          if (message && message->status < 0xF0) player->Feed(event.time, *message, liveOut);
        }
        fed = true;
        continue;
      }
      any = true;
      if (!overflowing.load(std::memory_order_acquire) &&
          jack_ringbuffer_write_space(inQueue) >= event.size + 1) {
        const auto length = static_cast<char>(event.size);
        jack_ringbuffer_write(inQueue, &length, 1);
        jack_ringbuffer_write(inQueue, reinterpret_cast<const char*>(event.buffer), event.size);
        continue;
      }
      if (const std::optional<ShortMessage> message = WholeMessage(event);
          message && IsEnding(*message)) {
        overflow.Put(*message);
      } else {
        inputDropped.fetch_add(1, std::memory_order_relaxed);
      }
      overflowing.store(true, std::memory_order_release);
    }
    if (fed) liveFed.store(true, std::memory_order_release);
    if (any || fed) inputReady.release();
  }

  // A JACK event holds one whole message; anything else is no ending.
  static std::optional<ShortMessage> WholeMessage(const jack_midi_event_t& event) {
    const uint8_t status = event.buffer[0];
    if (event.size > 3 || WireLength(status) != event.size) return std::nullopt;
    return ShortMessage{status, event.size > 1 ? event.buffer[1] : uint8_t{0},
                        event.size > 2 ? event.buffer[2] : uint8_t{0}};
  }

  void WriteOutput(void* buffer) {
    // A ring buffer cannot unread: a message the last full period could not take waits here.
    if (const std::size_t length = heldLength.load(std::memory_order_relaxed); length != 0) {
      if (!WriteEvent(buffer, held.data(), length)) return;
      heldLength.store(0, std::memory_order_release);
    }
    while (jack_ringbuffer_read_space(outQueue) >= 1) {
      char lengthByte = 0;
      jack_ringbuffer_peek(outQueue, &lengthByte, 1);
      const auto length = static_cast<std::size_t>(static_cast<unsigned char>(lengthByte));
      if (length > held.size() || jack_ringbuffer_read_space(outQueue) < length + 1) break;
      jack_ringbuffer_read_advance(outQueue, 1);
      jack_ringbuffer_read(outQueue, held.data(), length);
      if (!WriteEvent(buffer, held.data(), length)) {
        heldLength.store(length, std::memory_order_release);
        return;
      }
    }
  }

  // False when the period's buffer is full; such a period counts as deferred.
  bool WriteEvent(void* buffer, const char* bytes, std::size_t length) {
    if (jack_midi_event_write(buffer, 0, reinterpret_cast<const jack_midi_data_t*>(bytes),
                              length) == 0) {
      return true;
    }
    deferred.fetch_add(1, std::memory_order_relaxed);
    return false;
  }

  // The live messages take effect at their frames: the source renders up to each, then hears it.
  void RenderAudio(jack_nframes_t frames, std::span<const FramedMessage> messages) {
    auto* l = static_cast<float*>(jack_port_get_buffer(left, frames));
    auto* r = static_cast<float*>(jack_port_get_buffer(right, frames));
    std::fill(l, l + frames, 0.0f);
    std::fill(r, r + frames, 0.0f);
    rendering.store(true);
    if (JackAudioSource* source = audio.load()) {
      jack_nframes_t done = 0;
      for (const FramedMessage& framed : messages) {
        if (framed.frame > done) {
          source->Render(std::span<float>(l + done, framed.frame - done),
                         std::span<float>(r + done, framed.frame - done));
          done = framed.frame;
        }
        source->Play(framed.message);
      }
      if (done < frames) {
        source->Render(std::span<float>(l + done, frames - done),
                       std::span<float>(r + done, frames - done));
      }
    }
    rendering.store(false);
  }

  // The ring first, then what the callback kept aside once the ring was full: the endings kept
  // there are newer than everything in the ring, and nothing enters the ring while they wait.
  void InputLoop() {
    std::array<uint8_t, LongestInputEvent> event{};
    while (true) {
      inputReady.acquire();
      if (stopInput) return;
      if (liveFed.exchange(false, std::memory_order_acq_rel)) {
        std::lock_guard lock(liveMutex);
        if (liveToWake) liveToWake->Fed();
      }
      for (;;) {
        while (jack_ringbuffer_read_space(inQueue) >= 1) {
          char lengthByte = 0;
          jack_ringbuffer_read(inQueue, &lengthByte, 1);
          const auto length = static_cast<std::size_t>(static_cast<unsigned char>(lengthByte));
          jack_ringbuffer_read(inQueue, reinterpret_cast<char*>(event.data()), length);
          stream.Feed(std::span<const uint8_t>(event.data(), length));
        }
        if (!overflowing.exchange(false, std::memory_order_acq_rel)) break;
        // A message cut short by the drop must not take its data from what follows.
        stream.Reset();
        // Counted before the endings show, so that whoever sees them sees the drop too.
        if (input) input->AddDropped(inputDropped.exchange(0, std::memory_order_relaxed));
        overflow.Take([this](ShortMessage message) {
          if (input) input->Push(message);
        });
      }
    }
  }

  std::array<char, 3> held{};  // of the process callback alone
  std::array<FramedMessage, LiveEventsPerPeriod> liveEvents{};  // of the process callback alone
  std::atomic<std::size_t> heldLength{0};
};

JackClient::JackClient(std::unique_ptr<State> state) : state_(std::move(state)) {}

JackClient::~JackClient() = default;

std::unique_ptr<JackClient> JackClient::Open(const std::string& name,
                                             std::shared_ptr<MidiInputQueue> input) {
  QuietJackLibrary();
  auto state = std::make_unique<State>();
  state->input = std::move(input);
  state->stream = MidiInputStream(state->input.get());
  jack_status_t status{};
  state->client = jack_client_open(name.c_str(), JackNoStartServer, &status);
  if (!state->client) return nullptr;
  State& s = *state;
  const auto port = [&s](std::string_view portName, const char* type, unsigned long flags) {
    return jack_port_register(s.client, std::string(portName).c_str(), type, flags, 0);
  };
  s.in = port(JackInPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput);
  s.out = port(JackOutPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput);
  s.left = port(JackLeftPortName, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
  s.right = port(JackRightPortName, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
  s.outQueue = jack_ringbuffer_create(OutQueueBytes);
  s.inQueue = jack_ringbuffer_create(InQueueBytes);
  if (!s.in || !s.out || !s.left || !s.right || !s.outQueue || !s.inQueue) return nullptr;

  jack_set_process_callback(s.client, &State::Process, &s);
  jack_on_info_shutdown(
      s.client,
      [](jack_status_t, const char*, void* self) {
        auto& state = *static_cast<State*>(self);
        state.alive = false;
        state.Changed();
      },
      &s);
  jack_set_port_registration_callback(
      s.client, [](jack_port_id_t, int, void* self) { static_cast<State*>(self)->Changed(); }, &s);
  jack_set_port_rename_callback(
      s.client,
      [](jack_port_id_t, const char*, const char*, void* self) {
        static_cast<State*>(self)->Changed();
      },
      &s);
  s.inputThread = std::thread([&s] { s.InputLoop(); });
  if (jack_activate(s.client) != 0) return nullptr;
  return std::unique_ptr<JackClient>(new JackClient(std::move(state)));
}

std::string JackClient::Name() const { return jack_get_client_name(state_->client); }

std::string JackClient::FullPortName(std::string_view port) const {
  return Name() + ":" + std::string(port);
}

bool JackClient::IsAlive() const { return state_->alive; }

std::vector<std::string> JackClient::Destinations() const { return OtherMidiPorts(JackPortIsInput); }

std::vector<std::string> JackClient::Sources() const { return OtherMidiPorts(JackPortIsOutput); }

// The MIDI ports of every client but this one, with these flags.
std::vector<std::string> JackClient::OtherMidiPorts(unsigned long flags) const {
  if (!IsAlive()) return {};
  std::vector<std::string> names =
      TakeNames(jack_get_ports(state_->client, nullptr, JACK_DEFAULT_MIDI_TYPE, flags));
  const std::string own = Name() + ":";
  std::erase_if(names, [&own](const std::string& name) { return name.starts_with(own); });
  return names;
}

bool JackClient::ConnectOut(const std::string& destination) {
  if (!IsAlive()) return false;
  const int result = jack_connect(state_->client, jack_port_name(state_->out), destination.c_str());
  return result == 0 || result == EEXIST;
}

void JackClient::DisconnectOut(const std::string& destination) {
  if (IsAlive()) jack_disconnect(state_->client, jack_port_name(state_->out), destination.c_str());
}

bool JackClient::ConnectIn(const std::string& source) {
  if (!IsAlive()) return false;
  const int result = jack_connect(state_->client, source.c_str(), jack_port_name(state_->in));
  return result == 0 || result == EEXIST;
}

void JackClient::ConnectAudioToSpeakers() {
  if (!IsAlive()) return;
  const std::vector<std::string> speakers = TakeNames(jack_get_ports(
      state_->client, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput | JackPortIsPhysical));
  const std::array<jack_port_t*, 2> ours = {state_->left, state_->right};
  for (std::size_t i = 0; i < ours.size() && i < speakers.size(); ++i) {
    if (jack_port_connected(ours[i]) > 0) continue;
    jack_connect(state_->client, jack_port_name(ours[i]), speakers[i].c_str());
  }
}

bool JackClient::Send(std::span<const uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > 3 || !IsAlive()) return false;
  std::lock_guard lock(state_->sendMutex);
  const std::size_t needed = bytes.size() + 1;
  const auto room = [&] { return jack_ringbuffer_write_space(state_->outQueue); };
  if (!IsEnding(bytes)) {
    if (room() < needed + EndingRoomBytes) {
      state_->dropped.fetch_add(1, std::memory_order_relaxed);
      return false;
    }
  } else if (room() < needed) {
    // Even the endings' room is taken: the next periods make more. After one wait in vain, the
    // next endings wait only once a period has run again, so a stalled server costs one wait.
    const uint64_t period = state_->periods.load(std::memory_order_acquire);
    if (period != state_->stalledAt) {
      const auto deadline = std::chrono::steady_clock::now() + EndingWait;
      while (room() < needed && IsAlive() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
      }
    }
    if (room() < needed) {
      state_->stalledAt = state_->periods.load(std::memory_order_acquire);
      state_->dropped.fetch_add(1, std::memory_order_relaxed);
      return false;
    }
  }
  const auto length = static_cast<char>(bytes.size());
  jack_ringbuffer_write(state_->outQueue, &length, 1);
  jack_ringbuffer_write(state_->outQueue, reinterpret_cast<const char*>(bytes.data()),
                        bytes.size());
  return true;
}

void JackClient::Flush() {
  const auto deadline = std::chrono::steady_clock::now() + 200ms;
  while (IsAlive() && std::chrono::steady_clock::now() < deadline) {
    if (jack_ringbuffer_read_space(state_->outQueue) == 0 && state_->heldLength.load() == 0) break;
    std::this_thread::sleep_for(1ms);
  }
  // The period that took the last message must be over, or its events never left.
  const uint64_t seen = state_->periods.load(std::memory_order_acquire);
  while (IsAlive() && std::chrono::steady_clock::now() < deadline &&
         state_->periods.load(std::memory_order_acquire) < seen + 2) {
    std::this_thread::sleep_for(1ms);
  }
}

uint64_t JackClient::DeferredPeriods() const { return state_->deferred; }

uint64_t JackClient::DroppedMessages() const { return state_->dropped; }

void JackClient::SetChangeHandler(ChangeHandler handler) {
  std::lock_guard lock(state_->changeMutex);
  state_->changeHandler = std::move(handler);
}

void JackClient::SetAudioSource(JackAudioSource* source) {
  state_->audio.store(source);
  if (source) return;
  while (state_->rendering.load() && IsAlive()) std::this_thread::sleep_for(100us);
}

uint32_t JackClient::SampleRate() const { return jack_get_sample_rate(state_->client); }

bool JackClient::HasTimebaseMaster() const {
  if (!IsAlive()) return false;
  jack_position_t position;
  const jack_transport_state_t state = jack_transport_query(state_->client, &position);
  return MasterPosition(state, position).has_value();
}

void JackClient::StartTransport() {
  if (IsAlive()) jack_transport_start(state_->client);
}

void JackClient::StopTransport() {
  if (IsAlive()) jack_transport_stop(state_->client);
}

uint64_t JackClient::Periods() const { return state_->periods.load(std::memory_order_acquire); }

void JackClient::SetLiveInput(RealTimeInput* input) {
  State& s = *state_;
  {
    std::lock_guard lock(s.liveMutex);
    s.liveToWake = input;
  }
  RealTimeInput* old = s.live.exchange(input);
  if (old == nullptr || old == input) return;
  s.liveEnding.store(old);
  const uint64_t seen = s.periods.load(std::memory_order_acquire);
  const auto deadline = std::chrono::steady_clock::now() + EndingWait;
  // The period that ended its notes must be over, or those endings never left.
  while (IsAlive() && std::chrono::steady_clock::now() < deadline &&
         (s.liveEnding.load() != nullptr || s.periods.load(std::memory_order_acquire) < seen + 2)) {
    std::this_thread::sleep_for(1ms);
  }
  RealTimeInput* expected = old;
  s.liveEnding.compare_exchange_strong(expected, nullptr);
  while (s.playingLive.load() && IsAlive()) std::this_thread::sleep_for(100us);
}

}  // namespace kiravo
