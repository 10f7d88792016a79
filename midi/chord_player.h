// The sounding notes, kept per channel and note: playing chords, ending one chord or all of them,
// and the sustain pedal.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "midi/midi_out_port.h"
#include "midi/short_message.h"
#include "midi/strum.h"

namespace kiravo {

// What started a note. The pointer's notes end only with ReleaseAll; every other source ends its
// own notes.
enum class PlaySource : uint8_t {
  Pointer,      // a press on a chord panel, the mail command
  DigitKey,     // a digit key of the computer keyboard
  PanelKey,     // Space on a focused chord panel
  TriggerNote,  // a trigger note of the MIDI input
  PassThrough,  // a note of the MIDI input passed on to the output
};

// One holder of notes: its source and which key, panel or note of that source it is.
struct ChordOwner {
  PlaySource source = PlaySource::Pointer;
  int16_t slot = 0;
  friend bool operator==(const ChordOwner&, const ChordOwner&) = default;
};

enum class NoteState : uint8_t {
  Held,       // sounding for its owner
  Sustained,  // its owner let go while the pedal was down: ends when the pedal goes up
  Waiting,    // ended, but another held note of the same pitch, channel and device still sounds
};

struct SoundingNote {
  MidiHandle port;  // the opening that got the note-on; NoMidiHandle when the port was closed
  int16_t channel;
  int16_t note;
  ChordOwner owner = {};
  NoteState state = NoteState::Held;
  // What ends the note: a note-off with velocity 127 unless its owner gave its own message.
  ShortMessage ending = NoteOffMessage(channel, note);
};

class ChordPlayer {
 public:
  // Takes over the port's close handler: whatever sounds on a device ends before it closes.
  explicit ChordPlayer(MidiOutPort& port);
  ~ChordPlayer();
  ChordPlayer(const ChordPlayer&) = delete;
  ChordPlayer& operator=(const ChordPlayer&) = delete;

  // Records the note, then sends its note-on to that opening. A note outside 0..127 or a channel
  // outside 0..15 fits no message: it is neither recorded nor sent.
  void NoteOn(MidiHandle port, int16_t channel, int16_t note, uint8_t velocity = FullVelocity,
              ChordOwner owner = {});
  // Note-offs for every sounding note, first played first, each to its own opening; sustained
  // and waiting notes alike. Only the passed-on notes that the player still holds on the MIDI
  // input stay: they end with their own note-off.
  void ReleaseAll();
  // A note-on for each note in the order given, as NoteOn sends them; strummed, the first note
  // at once and the others as StrumTick finds them due.
  void PlayChord(MidiHandle port, int16_t channel, std::span<const int16_t> notes,
                 uint8_t velocity = FullVelocity, ChordOwner owner = {});

  // How PlayChord strikes a chord: zusammen (the default) sends every note-on at once, aufwärts
  // and abwärts one note after the other, `gap` apart. Whatever ends a chord's notes (Release,
  // ReleaseFrom, EndWith, ReleaseAll, its device closing) also starts no more of them.
  void SetStrum(StrumStyle style, std::chrono::milliseconds gap);
  // The clock strums run on: the steady clock unless a test sets its own.
  void SetClock(std::function<Strum::Clock::time_point()> now);
  // Starts every strummed note that is due by now.
  void StrumTick();
  // No strum starts another note; what started sounds until it is released.
  void StopStrumming();
  // When StrumTick has the next note to start; none while no strum waits.
  std::optional<Strum::Clock::time_point> NextStrumDue() const;
  // Called after every change of what sounds or is still to be struck, for a timer and a display.
  void SetChangeHandler(std::function<void()> changed) { changed_ = std::move(changed); }

  // Ends the owner's held notes, first played first. While the pedal is down they wait for it.
  // A note whose pitch another held chord still sounds on the same channel and device waits for
  // that chord, so that one note-off does not cut the other chord's note.
  void Release(ChordOwner owner);
  // Release for every owner of this source.
  void ReleaseFrom(PlaySource source);
  // Ends the owner's held notes with this message (its channel becomes each note's own), at once,
  // whatever the pedal does; a pitch still held by another owner waits as above. False when the
  // owner holds nothing.
  bool EndWith(ChordOwner owner, ShortMessage ending);
  bool Holds(ChordOwner owner) const;
  // The owner holds a note, or the pedal sustains one it let go.
  bool Sounds(ChordOwner owner) const;

  // Passes the sustain pedal (control 64) to that opening and channel. At 64 or more, endings
  // wait; below 64 the value also goes to every channel the pedal went down on, and every
  // sustained note ends.
  void Sustain(MidiHandle port, int16_t channel, uint8_t value);
  bool SustainDown() const { return sustain_; }

  // The device behind the opening closes: every note sounding there ends now and its pedal goes up.
  void EndNotesOn(MidiHandle port);

  // Every note-on still to be ended, first played first; a note its owner struck again (one entry
  // of the table) is listed once for each note-on.
  const std::deque<SoundingNote>& SoundingNotes() const;

 private:
  struct PedalPlace {
    MidiHandle port;
    int16_t channel;
    friend bool operator==(const PedalPlace&, const PedalPlace&) = default;
  };

  // A chord being strummed: where its notes go and those still to start.
  struct StrumRun {
    MidiHandle port;
    int16_t channel;
    uint8_t velocity;
    ChordOwner owner;
    Strum strum;
  };

  // One owner's note on one opening, channel and note in one state, with how often it was struck.
  struct Entry {
    SoundingNote note{NoMidiHandle, 0, 0};
    uint32_t strikes = 0;  // note-ons sent for it, each ended by its own message; 0 when unused
    uint64_t order = 0;      // when it was first struck
    uint64_t lastOrder = 0;  // when it was last struck
    // When its first strikes came; those after the last of these are taken as evenly spread.
    std::array<uint64_t, 8> struck{};
    uint32_t earlier = 0;  // neighbours in play order
    uint32_t later = 0;
  };

  // What the table knows of one owner.
  struct OwnerNotes {
    std::vector<uint32_t> held;  // its held entries
    uint32_t sustained = 0;      // its sustained entries
  };

  void Start(MidiHandle port, int16_t channel, int16_t note, uint8_t velocity, ChordOwner owner);
  void StartDue();
  template <class Stops>
  void StopStrums(Stops stops);
  void Changed();

  void Send(const SoundingNote& entry);
  // Sends the endings of these entries (in play order), every strike its own, then forgets them.
  void SendAndForget(std::vector<uint32_t>& entries);
  // One index for each strike of these entries, as they were struck.
  void InPlayOrder(std::span<const uint32_t> entries, std::vector<uint32_t>& strikes) const;
  // Every held entry of the owner goes over into sustained or waiting.
  void LetGoOf(OwnerNotes& notes);
  // The held entry goes over into `state`, joining the owner's entry in that state if it has one.
  void LetGo(uint32_t index, NoteState state);
  // Sends and drops every waiting note of the pitches just let go that nothing else still sounds.
  void EndWaiting();

  uint32_t Find(const SoundingNote& like, NoteState state) const;
  uint32_t Add(const SoundingNote& note);
  // Joins `from` into `into` (same owner, pitch and state): the earlier keeps its place.
  void Join(uint32_t into, uint32_t from);
  void Forget(uint32_t index);  // unlinks and frees it; the owner's lists are the caller's
  std::vector<uint32_t>& AtPitch(const SoundingNote& note);
  OwnerNotes& NotesOf(ChordOwner owner);

  MidiOutPort& port_;
  std::vector<Entry> entries_;                // [0] stands for none
  std::vector<uint32_t> free_;                // unused entries
  uint32_t first_ = 0;                        // first played
  uint32_t last_ = 0;                         // last played
  uint64_t nextOrder_ = 0;
  std::vector<std::vector<uint32_t>> atPitch_;  // the entries of each channel and note
  std::unordered_map<uint32_t, OwnerNotes> owners_;
  std::vector<uint32_t> sustained_;  // entries that went over into sustained since the pedal went down
  std::vector<uint32_t> letGo_;   // pitches (channel * 128 + note) whose waiting notes may end
  std::vector<uint32_t> ending_;  // scratch: the entries about to be ended
  std::vector<MidiHandle> soundingOn_;  // scratch: openings on which a pitch still sounds
  std::vector<uint32_t> strikes_;  // scratch: one entry for each strike, in play order
  mutable std::deque<SoundingNote> view_;
  mutable bool viewStale_ = false;
  bool sustain_ = false;
  std::vector<PedalPlace> pedalDown_;
  StrumStyle strumStyle_ = StrumStyle::Together;
  std::chrono::milliseconds strumGap_ = DefaultStrumGap;
  std::function<Strum::Clock::time_point()> now_ = Strum::Clock::now;
  std::vector<StrumRun> strums_;
  std::function<void()> changed_;
};

}  // namespace kiravo
