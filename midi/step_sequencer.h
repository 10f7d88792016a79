// A progression of chords on sample time: each step's chord at its beat (strummed as a press
// strums it), its note-offs before the next step, loop, count-in, a click on channel 10 and MIDI
// clock, on its own tempo or following a host's transport; fixed tables, no allocation, for a
// process callback.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "midi/short_message.h"
#include "midi/transport_position.h"

namespace kiravo {

inline constexpr std::size_t SequencerMaxSteps = 32;
inline constexpr std::size_t SequencerMaxNotes = 16;
inline constexpr int SequencerMinTempo = 30;
inline constexpr int SequencerMaxTempo = 300;
inline constexpr uint8_t SequencerVelocity = 100;
// The click: General MIDI percussion on channel 10, claves on a bar's first beat, side stick on
// the others.
inline constexpr int16_t ClickChannel = 9;
inline constexpr int16_t ClickAccentNote = 75;
inline constexpr int16_t ClickNote = 37;
inline constexpr uint8_t BeatsPerBar = 4;

struct SequencerChord {
  uint16_t beats = 4;  // 1..16
  uint8_t channel = 0;
  uint8_t noteCount = 0;
  std::array<uint8_t, SequencerMaxNotes> notes{};  // in the order they are struck
  uint32_t strumGapFrames = 0;  // between two note-ons; 0 strikes them together
  friend bool operator==(const SequencerChord&, const SequencerChord&) = default;
};

struct SequencerSteps {
  std::array<SequencerChord, SequencerMaxSteps> steps{};
  uint8_t count = 0;
  friend bool operator==(const SequencerSteps&, const SequencerSteps&) = default;
};

// The frame of a beat from the start at a tempo: exact for whole frames, rounded down.
constexpr uint64_t BeatFrame(uint64_t beat, uint32_t sampleRate, int bpm) {
  return beat * 60u * sampleRate / static_cast<uint64_t>(bpm);
}

// MIDI clock: 24 ticks a quarter, start and stop.
inline constexpr uint8_t ClockTicksPerBeat = 24;
inline constexpr ShortMessage ClockTickMessage{0xF8, 0, 0};
inline constexpr ShortMessage ClockStartMessage{0xFA, 0, 0};
inline constexpr ShortMessage ClockStopMessage{0xFC, 0, 0};

// Where events of one block go; frame is the offset inside the block.
class SequencerOutput {
 public:
  virtual ~SequencerOutput() = default;
  virtual void Send(uint32_t frame, const ShortMessage& message) = 0;
};

class StepSequencer {
 public:
  explicit StepSequencer(uint32_t sampleRate) : sampleRate_(sampleRate == 0 ? 1 : sampleRate) {}

  // A new table is read at the next step's onset; a sounding chord ends with its own notes.
  void SetSteps(const SequencerSteps& steps) { steps_ = steps; }
  // Takes effect at the next beat; out of 30..300 is clamped.
  void SetTempo(int bpm);
  void SetLoop(bool loop) { loop_ = loop; }
  void SetCountIn(uint8_t beats) { countIn_ = beats; }
  void SetClick(bool click) { click_ = click; }
  void SetSampleRate(uint32_t sampleRate);

  // MIDI clock out: 0xFA where a run starts, 0xF8 24 times a beat, 0xFC where it ends. Taken at
  // the next start (of a run or of a rolling transport).
  void SetClockOut(bool clock) { clockOut_ = clock; }

  // Both act at the start of the next block. Under a transport, Stop keeps it silent until Start.
  void Start() { startPending_ = true; stopPending_ = false; }
  void Stop() { stopPending_ = true; startPending_ = false; }

  // The events due in the next `frames` frames, in order, each at its offset. After blocks that
  // followed a transport, the first one ends every note at frame 0; a run of its own needs a Start.
  void Process(uint32_t frames, SequencerOutput& out);
  // As Process, but the beats are the transport's: step 1 on bar 1, beat k of the progression on
  // the transport's beat k (modulo the progression's length in loop; after its end without loop,
  // nothing). Rolling starts it, not rolling ends every note at frame 0; a jump of the position
  // (relocate) ends the sounding chord and starts the step that holds the new position. A run of
  // Process gives way to it at frame 0. No count-in; the click (if on) on the transport's beats.
  void ProcessFollowing(uint32_t frames, const TransportPosition& at, SequencerOutput& out);

  // A run of its own, or following a rolling transport.
  bool Running() const { return running_ || following_; }
  // The step that sounds, or -1 (also during the count-in).
  int SoundingStep() const {
    if (following_) return soundingOn_ ? static_cast<int>(step_) : -1;
    return running_ && inCountIn_ == 0 ? static_cast<int>(step_) : -1;
  }
  int Tempo() const { return bpm_; }

 private:
  void EndSounding(uint32_t frame, SequencerOutput& out);
  void EndClick(uint32_t frame, SequencerOutput& out);
  void Beat(uint32_t frame, SequencerOutput& out);
  void StartStep(uint32_t frame, SequencerOutput& out);
  void Strike(uint32_t frame, SequencerOutput& out);
  void Halt(uint32_t frame, SequencerOutput& out);
  void EndFollowing(uint32_t frame, SequencerOutput& out);
  void FollowBeat(int64_t beat, uint32_t frame, SequencerOutput& out);
  // The step holding a beat of the progression and whether the beat is its first; false when none
  // does (nothing to play, or past the end without loop).
  bool StepAt(int64_t beat, uint8_t& step, bool& first) const;
  uint64_t NextBeatFrame() const;
  uint64_t NextTickFrame() const;
  uint64_t NextStrikeFrame() const;

  uint32_t sampleRate_;
  int bpm_ = 100;
  int pendingBpm_ = 100;
  bool loop_ = false;
  uint8_t countIn_ = 0;
  bool click_ = false;
  bool clockOut_ = false;
  SequencerSteps steps_{};

  bool startPending_ = false;
  bool stopPending_ = false;
  bool running_ = false;
  uint64_t now_ = 0;          // frames since the start
  uint64_t anchorFrame_ = 0;  // the frame of anchorBeat_ at the tempo in force
  uint64_t anchorBeat_ = 0;
  uint64_t beat_ = 0;  // the next beat to play, counted from the start
  uint8_t inCountIn_ = 0;
  uint8_t firstStepBeat_ = 0;  // the count-in in force since the start
  uint8_t step_ = 0;
  uint16_t beatsLeft_ = 0;  // of the current step, counting the next beat

  SequencerChord sounding_{};  // the notes on now, kept apart from the table
  bool soundingOn_ = false;
  uint8_t struck_ = 0;         // of sounding_'s notes, in strum order
  uint64_t strikeStart_ = 0;   // the frame (as now_) of sounding_'s first note
  int16_t clickOn_ = -1;
  bool clockRunning_ = false;  // 0xFA went out, 0xFC is owed
  uint64_t tick_ = 0;          // the next clock tick of a run, counted from its start

  // Under a transport.
  bool following_ = false;  // a rolling transport was followed in the last block
  bool followHeld_ = false;  // stopped: silent under a transport until the next Start
  int64_t followBeat_ = 0;   // the next transport beat to play
  int64_t followTick_ = 0;   // the next transport clock tick
  double expectedBeat_ = 0;  // where the next block should stand if nobody moved the transport
};

}  // namespace kiravo
