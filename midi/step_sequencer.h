// A progression of chords on sample time: each step's chord at its beat, its note-offs before the
// next step, loop, count-in and a click on channel 10; fixed tables, no allocation, for a process
// callback.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "midi/short_message.h"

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
  std::array<uint8_t, SequencerMaxNotes> notes{};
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

  // Both act at the start of the next block.
  void Start() { startPending_ = true; }
  void Stop() { stopPending_ = true; startPending_ = false; }

  // The events due in the next `frames` frames, in order, each at its offset.
  void Process(uint32_t frames, SequencerOutput& out);

  bool Running() const { return running_; }
  // The step that sounds, or -1 (also during the count-in).
  int SoundingStep() const { return running_ && inCountIn_ == 0 ? static_cast<int>(step_) : -1; }
  int Tempo() const { return bpm_; }

 private:
  void EndSounding(uint32_t frame, SequencerOutput& out);
  void EndClick(uint32_t frame, SequencerOutput& out);
  void Beat(uint32_t frame, SequencerOutput& out);
  void StartStep(uint32_t frame, SequencerOutput& out);
  void Halt(uint32_t frame, SequencerOutput& out);
  uint64_t NextBeatFrame() const;

  uint32_t sampleRate_;
  int bpm_ = 100;
  int pendingBpm_ = 100;
  bool loop_ = false;
  uint8_t countIn_ = 0;
  bool click_ = false;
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
  int16_t clickOn_ = -1;
};

}  // namespace kiravo
