// A writer of standard MIDI files (format 0, one track) from events at absolute ticks, and the
// one-bar-a-chord file of a board's chords.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "midi/short_message.h"
#include "midi/strum.h"

namespace kiravo {

inline constexpr uint16_t DefaultTicksPerQuarter = 480;
// The largest number a variable-length quantity holds: four bytes of seven bits.
inline constexpr uint32_t MaxVariableLength = 0x0FFFFFFF;

struct Tempo {
  uint32_t microsecondsPerQuarter = 500'000;  // 120 bpm; 1..0xFFFFFF
  friend bool operator==(const Tempo&, const Tempo&) = default;
};

struct TimeSignature {
  uint8_t numerator = 4;
  uint8_t denominator = 4;      // a power of two, 1..128
  uint8_t clocksPerClick = 24;  // MIDI clocks in one metronome click
  uint8_t thirtySecondsPerQuarter = 8;
  friend bool operator==(const TimeSignature&, const TimeSignature&) = default;
};

enum class MidiKeyMode { Major, Minor };

struct MidiKeySignature {
  int8_t sharps = 0;  // -7..7, negative for flats
  MidiKeyMode mode = MidiKeyMode::Major;
  friend bool operator==(const MidiKeySignature&, const MidiKeySignature&) = default;
};

// A marker text event; its bytes are written as they stand (UTF-8).
struct Marker {
  std::string text;
  friend bool operator==(const Marker&, const Marker&) = default;
};

// One event of the track. A ShortMessage must be a channel message (status 0x80..0xEF); it is
// written with its own status byte, never by running status.
struct TimedEvent {
  uint32_t tick = 0;
  std::variant<ShortMessage, Tempo, TimeSignature, MidiKeySignature, Marker> what;
  friend bool operator==(const TimedEvent&, const TimedEvent&) = default;
};

struct MidiFileTrack {
  uint16_t ticksPerQuarter = DefaultTicksPerQuarter;  // 1..0x7FFF
  std::vector<TimedEvent> events;  // in any order; events of one tick keep their order
  uint32_t endTick = 0;            // the track ends here or at its last event, whichever is later
};

// The bytes of a variable-length quantity, most significant group first; empty past
// MaxVariableLength.
std::vector<uint8_t> VariableLength(uint32_t value);

// The whole file: header chunk, one track chunk with an end of track. Empty
// when the track cannot be written as it stands: a division outside 1..0x7FFF, a gap between two
// events past MaxVariableLength, a message that is no channel message or has a data byte of
// 0x80 or more, a tempo outside 1..0xFFFFFF, a time signature with numerator 0 or a denominator
// that is no power of two up to 128, a key signature past seven sharps or flats, or a marker
// longer than MaxVariableLength.
std::vector<uint8_t> WriteStandardMidiFile(const MidiFileTrack& track);

// One chord of the chord file: the marker text before it, its channel 0..15, its notes and how
// many quarters it lasts (a bar in the board's file).
struct MarkedChord {
  std::string marker;
  int16_t channel = 0;
  std::vector<int16_t> notes;
  uint16_t beats = 4;
  friend bool operator==(const MarkedChord&, const MarkedChord&) = default;
};

// The tempo of so many quarters a minute, rounded to whole microseconds; bpm below 1 counts as 1.
Tempo TempoOfBpm(int bpm);

inline constexpr uint8_t ChordFileVelocity = 100;
// Release velocity of the chord file's note-offs: the one the live output sends.
inline constexpr uint8_t ChordFileReleaseVelocity = FullVelocity;

// How the chord file starts a chord's notes: as a press with this strum would.
struct ChordFileStrum {
  StrumStyle style = StrumStyle::Together;
  std::chrono::milliseconds gap = DefaultStrumGap;
};

// The track of the chord file: 120 bpm, 4/4, the key signature, then each chord for one bar (a
// whole note), a marker first, note-ons at velocity 100 in the strum's order, each the strum's gap
// after the one before (on the tick nearest to it), and the note-offs as the live output sends
// them: at the bar's end, before anything of the next bar, in the order the notes started, as
// 0x80 with velocity 127. A note that a chord holds twice sounds once; notes outside 0..127 and
// chords on a channel outside 0..15 give no notes, as a press would play none.
MidiFileTrack ChordFileTrack(std::span<const MarkedChord> chords, MidiKeySignature key,
                             const ChordFileStrum& strum = {},
                             uint16_t ticksPerQuarter = DefaultTicksPerQuarter);
// The bytes of that file at 480 ticks a quarter: what the export, the drag and the command line
// write.
std::vector<uint8_t> WriteChordFile(std::span<const MarkedChord> chords, MidiKeySignature key,
                                    const ChordFileStrum& strum = {});

// A progression's track: as the chord file, but each chord lasts its own beats, at this tempo.
MidiFileTrack ProgressionFileTrack(std::span<const MarkedChord> chords, MidiKeySignature key,
                                   Tempo tempo, const ChordFileStrum& strum = {},
                                   uint16_t ticksPerQuarter = DefaultTicksPerQuarter);
std::vector<uint8_t> WriteProgressionFile(std::span<const MarkedChord> chords,
                                          MidiKeySignature key, int bpm,
                                          const ChordFileStrum& strum = {});

}  // namespace kiravo
