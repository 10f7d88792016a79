// The way of the MIDI input's messages from the input threads to the one that plays them: each
// input parses its own bytes, and one bounded queue holds the messages until the player takes
// them. When input comes faster than it is played, note-ons and the like are dropped and counted;
// endings never are.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

#include "midi/midi_input_parser.h"
#include "midi/short_message.h"

namespace kiravo {

// A message that ends what sounds: a note-off (also a note-on with velocity 0), the sustain pedal
// let go, All Sound Off and All Notes Off. Dropping one could leave a note sounding.
bool IsEnding(ShortMessage message);

// The endings that found no room in a queue, one per channel and note (and per channel for the
// pedal and the two all-off controllers): a later ending of the same note takes the place of an
// earlier one, which changes nothing that sounds, so the table never grows. Lock-free: the JACK
// process callback puts into it while the input thread takes.
class PendingEndings {
 public:
  // The ending is kept until taken, in place of an earlier one of the same kind. Anything but an
  // ending is ignored.
  void Put(ShortMessage message);
  // As Put, but a note-off of a note that waits already is kept once more: each is handed over
  // (an output ends a note struck twice with two note-offs).
  void Add(ShortMessage message);
  // Hands every kept ending over once: channel by channel, its note-offs by note, then the pedal,
  // All Sound Off and All Notes Off.
  void Take(const std::function<void(ShortMessage)>& deliver);

 private:
  static constexpr int Channels = 16;
  static constexpr int Notes = 128;
  // status << 8 | last data byte; 0 when nothing is kept (a status is never 0).
  using Slot = std::atomic<uint16_t>;

  std::array<Slot, Channels * Notes> notes_{};
  std::array<std::atomic<uint16_t>, Channels * Notes> noteCounts_{};  // how often; 0 counts once
  std::array<Slot, Channels> pedal_{};
  std::array<Slot, Channels> soundOff_{};
  std::array<Slot, Channels> notesOff_{};
};

// Messages in arrival order between any number of input threads and the thread that plays them.
// Push holds at most `capacity` messages; beyond that it drops what is no ending (counted), and
// keeps endings aside until the next Take. While endings wait there, nothing newer enters the
// queue in front of them: every other message is dropped until Take, so no note-on that came
// after a note-off is ever played before it.
class MidiInputQueue {
 public:
  static constexpr std::size_t DefaultCapacity = 4096;

  explicit MidiInputQueue(std::size_t capacity = DefaultCapacity);
  MidiInputQueue(const MidiInputQueue&) = delete;
  MidiInputQueue& operator=(const MidiInputQueue&) = delete;

  // Any thread. False when the message was dropped.
  bool Push(ShortMessage message);
  // Counts messages an input dropped before they reached the queue.
  void AddDropped(uint64_t count);
  // Called on the pushing thread, with the queue's lock held, when the first message (or drop)
  // arrives after a Take: once until the next Take, however many follow. Once this returns the
  // old wake is never called again.
  void SetWake(std::function<void()> wake);
  // Every message waiting, oldest first, the endings that found no room last. `messages` is
  // cleared first; its capacity is kept for the next call.
  void Take(std::vector<ShortMessage>& messages);
  // Messages dropped since the queue was made.
  uint64_t Dropped() const { return dropped_.load(std::memory_order_relaxed); }
  std::size_t Capacity() const { return ring_.size(); }

 private:
  void WakeLocked();

  std::mutex mutex_;
  std::vector<ShortMessage> ring_;  // fixed size
  std::size_t head_ = 0;            // the oldest message
  std::size_t count_ = 0;
  bool overflowing_ = false;  // endings wait in pending_
  bool wakePending_ = false;
  PendingEndings pending_;
  std::function<void()> wake_;
  std::atomic<uint64_t> dropped_{0};
};

// One input's byte stream: its own parser, so that the partial messages of two inputs never mix,
// and the whole messages pushed into the shared queue. One thread at a time.
class MidiInputStream {
 public:
  explicit MidiInputStream(MidiInputQueue* queue) : queue_(queue) {}
  void Feed(std::span<const uint8_t> bytes);
  // Forgets a partial message, as after input was dropped.
  void Reset() { parser_.Reset(); }

 private:
  MidiInputQueue* queue_;  // null: the bytes are parsed and go nowhere
  MidiInputParser parser_;
};

}  // namespace kiravo
