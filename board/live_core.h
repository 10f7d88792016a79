// The board played from a MIDI stream in real time: trigger notes, the sustain pedal and
// pass-through, each event at the frame of the event that caused it, strums counted in frames.
// Nothing here allocates, locks or calls the system once constructed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "board/board_value.h"
#include "board/live_chords.h"
#include "board/play_triggers.h"
#include "midi/short_message.h"
#include "midi/strum.h"

namespace kiravo {

// One message of a block at its frame.
struct LiveEvent {
  uint32_t frame = 0;
  ShortMessage message;
  friend bool operator==(const LiveEvent&, const LiveEvent&) = default;
};

// Where the core's messages go, frame by frame in rising order. False when the host's buffer is
// full; the core goes on as if the message had gone out.
class LiveSink {
 public:
  virtual bool Send(uint32_t frame, ShortMessage message) = 0;

 protected:
  ~LiveSink() = default;
};

// Everything that decides what the next press plays. A change ends nothing: sounding chords end
// with their own notes on their own channel.
struct LiveSettings {
  BoardValue board;
  int lowestTrigger = DefaultLowestTrigger;
  StrumStyle strum = StrumStyle::Together;
  uint32_t strumGapFrames = 0;  // between two note-ons of a strum; unused together
  bool passThrough = true;
  friend bool operator==(const LiveSettings&, const LiveSettings&) = default;
};

// The frames between two strummed notes at this sample rate; the gap is taken as 0..100 ms.
uint32_t StrumGapFrames(int milliseconds, double sampleRate);

class LiveCore {
 public:
  // The table must outlive the core.
  explicit LiveCore(const LiveChordTable& table);

  void SetSettings(const LiveSettings& settings) { settings_ = settings; }
  const LiveSettings& Settings() const { return settings_; }

  // One block of `frames` frames: the input in rising frame order (a frame past the block counts
  // as its last). Strummed notes due inside the block go out at their frame; later ones wait for
  // the next block.
  void Process(std::span<const LiveEvent> input, uint32_t frames, LiveSink& out);
  // The same one event at a time: Feed each event of the block, then FinishBlock. An event
  // earlier than the one before counts at that one's frame.
  void Feed(const LiveEvent& event, LiveSink& out);
  void FinishBlock(uint32_t frames, LiveSink& out);
  // Deactivation, a transport stop: every sounding note ends at this frame of the current block,
  // the pedal goes up where it went down and no strum goes on.
  void EndAll(uint32_t frame, LiveSink& out);

  // 1..7: the trigger slot of the chord started last that still sounds (held or sustained); 0 when
  // none does.
  int Sounding() const;
  // Notes that have had a note-on and no note-off yet.
  std::size_t SoundingNoteCount() const;
  // The notes of the chord of slot 1..7 (as Sounding counts) while it sounds; empty otherwise.
  LiveChord ChordOf(int slot) const {
    if (slot < 1 || slot > static_cast<int>(chords_.size())) return {};
    const Chord& chord = chords_[static_cast<std::size_t>(slot - 1)];
    return chord.state == ChordState::Idle ? LiveChord{} : chord.notes;
  }

 private:
  static constexpr std::size_t Channels = 16;
  static constexpr std::size_t NotesPerChannel = 128;

  enum class ChordState : uint8_t { Idle, Held, Sustained };
  struct Chord {
    ChordState state = ChordState::Idle;
    LiveChord notes;      // in strum order
    std::size_t started = 0;  // notes that had their note-on
    uint8_t channel = 0;
    uint8_t velocity = 0;
    uint8_t triggerNote = 0;  // the input note that holds it, whatever the setting says now
    uint64_t nextDue = 0;  // the clock's frame of the next note-on
    uint32_t gap = 0;
    uint64_t order = 0;  // when it started, for Sounding
  };
  struct NoteCell {
    uint8_t holders = 0;     // chords and passed notes holding it
    bool sustained = false;  // a holder let go while the pedal was down
    bool sounding = false;   // had its note-on and no note-off
    uint16_t struck = 0;     // note-ons since it last ended: it ends with as many note-offs
  };

  void Handle(const LiveEvent& event, LiveSink& out);
  void Trigger(std::size_t slot, uint8_t note, uint8_t velocity, uint32_t frame, LiveSink& out);
  void Release(std::size_t slot, uint32_t frame, LiveSink& out);
  void Pedal(uint8_t value, uint32_t frame, LiveSink& out);
  void PassOn(ShortMessage original, ShortMessage onBoardChannel, uint32_t frame, LiveSink& out);
  void StrikeDue(uint64_t until, bool inclusive, LiveSink& out);
  void NoteOn(uint8_t channel, uint8_t note, uint8_t velocity, uint32_t frame, LiveSink& out);
  // One holder lets go; the note ends unless another holds it or the pedal keeps it.
  // The cell's end: one ending for each of its note-ons, as the window's player ends a repeated
  // note, so that a device that layered the voices ends every one.
  void End(NoteCell& cell, ShortMessage off, uint32_t frame, LiveSink& out);
  void LetGo(uint8_t channel, uint8_t note, uint32_t frame, LiveSink& out,
             bool pedalHolds);
  NoteCell& Cell(uint8_t channel, uint8_t note) { return notes_[channel][note & 0x7F]; }

  const LiveChordTable& table_;
  LiveSettings settings_;
  std::array<Chord, ChordPanelCount> chords_{};
  std::array<std::array<NoteCell, NotesPerChannel>, Channels> notes_{};
  // A passed-on note, by its input channel and note: the output channel + 1, 0 for none.
  std::array<std::array<uint8_t, NotesPerChannel>, Channels> passed_{};
  LiveChord previous_;          // the chord played last, for Nah an der vorigen
  bool pedalDown_ = false;
  uint16_t pedalChannels_ = 0;  // where the pedal went down
  uint64_t clock_ = 0;          // frames before the current block
  uint32_t lastFrame_ = 0;      // of the event fed last in this block
  uint64_t started_ = 0;        // chords started so far
};

}  // namespace kiravo
