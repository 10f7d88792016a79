/*
 * Runs a JACK client whose process callback and public methods meet in one shared state. Once a
 * period the callback copies what arrived into buffers there and writes queued MIDI to the output;
 * the take methods swap those buffers out and the send methods fill the queues. A mutex guards
 * buffers and queues, while two atomics carry the period's start and the transport switch. Ports
 * are added before activation, because the callback reads their handles, and connected after it,
 * because JACK connects only ports of active clients.
 */
#include "tests/support/jack_test_client.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/transport.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace kiravo::test {

// Held on the heap, so the address handed to JACK as the callback's argument stays the same for
// the client's whole life.
struct JackTestClient::State {
  jack_client_t* client = nullptr;
  jack_port_t* midiIn = nullptr;
  jack_port_t* audioIn = nullptr;
  jack_port_t* midiOut = nullptr;
  std::mutex mutex;
  std::vector<MidiArrival> midi;
  std::vector<float> audio;
  std::deque<std::vector<uint8_t>> outgoing;
  std::vector<std::chrono::steady_clock::time_point> sendTimes;
  std::multimap<uint64_t, std::vector<uint8_t>> scheduled;  // by frame, in the order given
  std::vector<uint64_t> sentFrames;
  // Atomic so that periodStart() can read it without taking the mutex.
  std::atomic<uint64_t> lastStart{0};
  std::atomic<bool> recordingTransport{false};
  std::vector<TransportSample> transport;
  // The frame of audio[0], or of the next sample to come when the buffer is empty; set once by the
  // first period, then moved on by takeAudio.
  uint64_t audioFirst = 0;
  bool audioStarted = false;

  // Keeps the lock until the period is finished, so a take method gets a period's data complete or
  // not at all. The result must be 0, since JACK drops a client whose callback returns anything
  // else.
  static int Process(jack_nframes_t frames, void* self) {
    auto& state = *static_cast<State*>(self);
    // One reading serves the whole period: events that arrive or leave in it share the same time,
    // and only frames tell them apart.
    const auto now = std::chrono::steady_clock::now();
    const uint64_t start = jack_last_frame_time(state.client);
    state.lastStart.store(start);
    std::lock_guard lock(state.mutex);
    if (state.recordingTransport.load()) {
      jack_position_t position;
      const jack_transport_state_t rolling = jack_transport_query(state.client, &position);
      TransportSample sample;
      sample.frame = start;
      sample.rolling = rolling == JackTransportRolling;
      // Without the BBT flag the bar and beat fields carry no meaning; the tick test keeps a zero
      // divisor out of the sum below.
      sample.bbt = (position.valid & JackPositionBBT) != 0 && position.ticks_per_beat > 0;
      if (sample.bbt) {
        // Bars and beats count from 1, ticks from 0. In 4/4, bar 3 beat 2 at tick 960 of 1920
        // gives 2 * 4 + 1 + 0.5 = 9.5.
        sample.beat = (position.bar - 1) * static_cast<double>(position.beats_per_bar) +
                      (position.beat - 1) + position.tick / position.ticks_per_beat;
        sample.bpm = position.beats_per_minute;
      }
      state.transport.push_back(sample);
    }
    if (state.midiIn) {
      void* buffer = jack_port_get_buffer(state.midiIn, frames);
      const jack_nframes_t count = jack_midi_get_event_count(buffer);
      for (jack_nframes_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, buffer, i) != 0) continue;
        // The bytes are copied because JACK's buffer is valid only within this callback.
        state.midi.push_back({{event.buffer, event.buffer + event.size}, now, start + event.time});
      }
    }
    if (state.audioIn) {
      const auto* samples = static_cast<const float*>(jack_port_get_buffer(state.audioIn, frames));
      if (!state.audioStarted) {
        state.audioStarted = true;
        state.audioFirst = start;
      }
      state.audio.insert(state.audio.end(), samples, samples + frames);
    }
    if (state.midiOut) {
      void* buffer = jack_port_get_buffer(state.midiOut, frames);
      // JACK wants the output buffer cleared in every period, even one with nothing to send;
      // otherwise old events could go out again.
      jack_midi_clear_buffer(buffer);
      jack_nframes_t written = 0;
      // With start 1000 and 256 frames, a message for frame 1255 leaves now at offset 255, and one
      // for 1256 waits for the next period.
      while (!state.scheduled.empty() && state.scheduled.begin()->first < start + frames) {
        const auto first = state.scheduled.begin();
        // A late message goes to offset 0: one for frame 990 in a period starting at 1000 leaves,
        // and is noted, at 1000.
        const jack_nframes_t offset =
            first->first > start ? static_cast<jack_nframes_t>(first->first - start) : 0;
        // When the buffer is full the message stays in the map and is tried again next period.
        if (jack_midi_event_write(buffer, offset, first->second.data(), first->second.size()) != 0) {
          break;
        }
        // The plain queue starts from this offset, because JACK refuses events whose offsets go
        // backwards; an equal offset is accepted.
        written = offset;
        state.sentFrames.push_back(start + offset);
        state.scheduled.erase(first);
      }
      // One event a frame keeps their order; what does not fit waits for the next period.
      for (jack_nframes_t frame = written; frame < frames && !state.outgoing.empty(); ++frame) {
        const std::vector<uint8_t>& bytes = state.outgoing.front();
        // Written before it is popped, as bytes refers to the queue's front element.
        if (jack_midi_event_write(buffer, frame, bytes.data(), bytes.size()) != 0) break;
        state.outgoing.pop_front();
        state.sendTimes.push_back(now);
      }
    }
    return 0;
  }
};

JackTestClient::JackTestClient(const std::string& name) : state_(std::make_unique<State>()) {
  state_->client = jack_client_open(name.c_str(), JackNoStartServer, nullptr);
  if (state_->client) jack_set_process_callback(state_->client, &State::Process, state_.get());
}

JackTestClient::~JackTestClient() {
  if (!state_->client) return;
  // Callbacks have to end before the state they point to is freed, which happens after this body.
  jack_deactivate(state_->client);
  jack_client_close(state_->client);
}

bool JackTestClient::ok() const { return state_->client != nullptr; }

std::string JackTestClient::fullName(const std::string& port) const {
  // Asks JACK for the name because the server may have altered the requested one to make it
  // unique.
  return ok() ? std::string(jack_get_client_name(state_->client)) + ":" + port : port;
}

bool JackTestClient::addMidiInput(const std::string& port) {
  if (!ok()) return false;
  state_->midiIn =
      jack_port_register(state_->client, port.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  return state_->midiIn != nullptr;
}

bool JackTestClient::addAudioInput(const std::string& port) {
  if (!ok()) return false;
  state_->audioIn =
      jack_port_register(state_->client, port.c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
  return state_->audioIn != nullptr;
}

bool JackTestClient::addMidiOutput(const std::string& port) {
  if (!ok()) return false;
  state_->midiOut =
      jack_port_register(state_->client, port.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  return state_->midiOut != nullptr;
}

bool JackTestClient::activate() { return ok() && jack_activate(state_->client) == 0; }

bool JackTestClient::connect(const std::string& source, const std::string& destination) {
  // Also false when the two ports are already connected, as JACK reports that as an error.
  return ok() && jack_connect(state_->client, source.c_str(), destination.c_str()) == 0;
}

namespace {

// Copies a null-terminated list and frees it with jack_free, as JACK requires; a null list, JACK's
// way of saying no names, gives an empty vector.
std::vector<std::string> Names(const char** list) {
  std::vector<std::string> names;
  if (!list) return names;
  for (const char** name = list; *name; ++name) names.emplace_back(*name);
  jack_free(list);
  return names;
}

}  // namespace

std::vector<std::string> JackTestClient::ports(const std::string& pattern) const {
  if (!ok()) return {};
  return Names(
      jack_get_ports(state_->client, pattern.empty() ? nullptr : pattern.c_str(), nullptr, 0));
}

std::vector<std::string> JackTestClient::connections(const std::string& port) const {
  if (!ok()) return {};
  jack_port_t* handle = jack_port_by_name(state_->client, port.c_str());
  if (!handle) return {};
  return Names(jack_port_get_all_connections(state_->client, handle));
}

uint32_t JackTestClient::periodFrames() const {
  return ok() ? jack_get_buffer_size(state_->client) : 0;
}

uint32_t JackTestClient::sampleRate() const {
  return ok() ? jack_get_sample_rate(state_->client) : 0;
}

std::vector<JackTestClient::MidiArrival> JackTestClient::takeMidi() {
  std::lock_guard lock(state_->mutex);
  return std::exchange(state_->midi, {});
}

std::vector<float> JackTestClient::takeAudio() {
  uint64_t first = 0;
  return takeAudio(first);
}

std::vector<float> JackTestClient::takeAudio(uint64_t& firstFrame) {
  std::lock_guard lock(state_->mutex);
  // Advances by the samples taken: after 512 samples from frame 1000, the next call reports 1512.
  firstFrame = state_->audioFirst;
  state_->audioFirst += state_->audio.size();
  return std::exchange(state_->audio, {});
}

uint64_t JackTestClient::periodStart() const { return state_->lastStart.load(); }

void JackTestClient::recordTransport() { state_->recordingTransport.store(true); }

std::vector<JackTestClient::TransportSample> JackTestClient::takeTransport() {
  std::lock_guard lock(state_->mutex);
  return std::exchange(state_->transport, {});
}

void JackTestClient::sendMidiAt(uint64_t frame, std::vector<uint8_t> bytes) {
  std::lock_guard lock(state_->mutex);
  // Messages for the same frame keep the order of the calls, since a multimap inserts after equal
  // keys.
  state_->scheduled.emplace(frame, std::move(bytes));
}

std::vector<uint64_t> JackTestClient::takeSentFrames() {
  std::lock_guard lock(state_->mutex);
  return std::exchange(state_->sentFrames, {});
}

void JackTestClient::sendMidi(std::vector<uint8_t> bytes) {
  std::lock_guard lock(state_->mutex);
  state_->outgoing.push_back(std::move(bytes));
}

bool JackTestClient::awaitMidiSent(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    {
      std::lock_guard lock(state_->mutex);
      // Looks at sendMidi's queue alone, not at scheduled messages. The lock is dropped before the
      // sleep so that the callback can drain the queue.
      if (state_->outgoing.empty()) return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::vector<std::chrono::steady_clock::time_point> JackTestClient::takeSendTimes() {
  std::lock_guard lock(state_->mutex);
  return std::exchange(state_->sendTimes, {});
}

}  // namespace kiravo::test
