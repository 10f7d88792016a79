/*
 * Turns chords into a track of timed events, and such a track into the bytes of a MIDI file.
 * ProgressionFileTrack lays the chords out at absolute ticks; ChordFileTrack calls it with fixed
 * lengths and tempo. WriteStandardMidiFile then sorts by tick, turns ticks into gaps and hands
 * each event to the Append overload for its type. A false from Append or AppendDelta empties the
 * whole result, so a caller gets a complete file or no bytes.
 */
#include "midi/standard_midi_file.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace kiravo {

namespace {

constexpr uint8_t MetaEvent = 0xFF;
constexpr uint8_t MetaMarker = 0x06;
constexpr uint8_t MetaEndOfTrack = 0x2F;
constexpr uint8_t MetaTempo = 0x51;
constexpr uint8_t MetaTimeSignature = 0x58;
constexpr uint8_t MetaKeySignature = 0x59;
constexpr uint32_t MaxTempo = 0xFFFFFF;          // three bytes
constexpr uint16_t MaxTicksPerQuarter = 0x7FFF;  // the high bit would mean SMPTE time
constexpr uint8_t MaxDenominator = 128;
constexpr int MaxKeySharps = 7;

using Bytes = std::vector<uint8_t>;

// The caller picks a width that holds the value, as higher bytes are dropped: 480 in two bytes
// gives 0x01 0xE0.
void AppendBigEndian(Bytes& out, uint32_t value, int byteCount) {
  for (int shift = 8 * (byteCount - 1); shift >= 0; shift -= 8) {
    out.push_back(static_cast<uint8_t>(value >> shift & 0xFF));
  }
}

void AppendText(Bytes& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// The length goes out as one byte, which is a valid variable-length quantity only below 128; the
// callers here pass at most four bytes.
void AppendMeta(Bytes& out, uint8_t type, std::initializer_list<uint8_t> data) {
  out.push_back(MetaEvent);
  out.push_back(type);
  out.push_back(static_cast<uint8_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
}

// Each appends one event without its delta time; false when the event cannot be written.
bool Append(Bytes& out, const ShortMessage& message) {
  if (message.status < 0x80 || message.status >= 0xF0) return false;
  // Both data bytes are checked, whichever of them WireLength then lets through.
  if (message.data1 >= 0x80 || message.data2 >= 0x80) return false;
  const auto wire = message.Bytes();
  out.insert(out.end(), wire.begin(),
             wire.begin() + static_cast<std::ptrdiff_t>(WireLength(message.status)));
  return true;
}

bool Append(Bytes& out, const Tempo& tempo) {
  const uint32_t us = tempo.microsecondsPerQuarter;
  if (us == 0 || us > MaxTempo) return false;
  // The default 500,000 is 0x07A120 and goes out as 07 A1 20.
  AppendMeta(out, MetaTempo,
             {static_cast<uint8_t>(us >> 16), static_cast<uint8_t>(us >> 8 & 0xFF),
              static_cast<uint8_t>(us & 0xFF)});
  return true;
}

bool Append(Bytes& out, const TimeSignature& time) {
  // has_single_bit is false for 0, so a zero denominator is refused here too.
  if (time.numerator == 0 || time.denominator > MaxDenominator ||
      !std::has_single_bit(time.denominator)) {
    return false;
  }
  // The file stores the exponent, not the denominator: 4 becomes 2 and 8 becomes 3.
  const auto power = static_cast<uint8_t>(std::countr_zero(time.denominator));
  AppendMeta(out, MetaTimeSignature,
             {time.numerator, power, time.clocksPerClick, time.thirtySecondsPerQuarter});
  return true;
}

bool Append(Bytes& out, const MidiKeySignature& key) {
  if (key.sharps < -MaxKeySharps || key.sharps > MaxKeySharps) return false;
  // The cast keeps the two's complement byte, so three flats, -3, go out as 0xFD.
  AppendMeta(
      out, MetaKeySignature,
      {static_cast<uint8_t>(key.sharps), key.mode == MidiKeyMode::Minor ? uint8_t{1} : uint8_t{0}});
  return true;
}

bool Append(Bytes& out, const Marker& marker) {
  // Checked before the cast below, which could otherwise cut a larger size down to 32 bits.
  if (marker.text.size() > MaxVariableLength) return false;
  out.push_back(MetaEvent);
  out.push_back(MetaMarker);
  const Bytes length = VariableLength(static_cast<uint32_t>(marker.text.size()));
  out.insert(out.end(), length.begin(), length.end());
  AppendText(out, marker.text);
  return true;
}

bool AppendDelta(Bytes& out, uint32_t delta) {
  const Bytes bytes = VariableLength(delta);
  out.insert(out.end(), bytes.begin(), bytes.end());
  // A delta of 0 still gives one byte, so empty can only mean a value past MaxVariableLength.
  return !bytes.empty();
}

}  // namespace

// Takes seven bits at a time from the low end and puts each group in front; all bytes but the last
// carry the high bit. 480 gives 0x60, then 3 is left over, so the result is 0x83 0x60.
std::vector<uint8_t> VariableLength(uint32_t value) {
  if (value > MaxVariableLength) return {};
  Bytes bytes{static_cast<uint8_t>(value & 0x7F)};
  while ((value >>= 7) != 0)
    bytes.insert(bytes.begin(), static_cast<uint8_t>(0x80 | (value & 0x7F)));
  return bytes;
}

std::vector<uint8_t> WriteStandardMidiFile(const MidiFileTrack& track) {
  if (track.ticksPerQuarter == 0 || track.ticksPerQuarter > MaxTicksPerQuarter) return {};

  // Indices are sorted because the track is const. The stable sort matters on a shared tick: it
  // keeps a chord's note-offs ahead of the next chord's note-ons, as they were pushed.
  std::vector<std::size_t> order(track.events.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return track.events[a].tick < track.events[b].tick;
  });

  Bytes body;
  uint32_t now = 0;
  for (std::size_t index : order) {
    const TimedEvent& event = track.events[index];
    // The ascending order keeps this unsigned difference from wrapping.
    if (!AppendDelta(body, event.tick - now)) return {};
    now = event.tick;
    if (!std::visit([&](const auto& what) { return Append(body, what); }, event.what)) return {};
  }
  const uint32_t end = std::max(now, track.endTick);
  if (!AppendDelta(body, end - now)) return {};
  AppendMeta(body, MetaEndOfTrack, {});

  // The track chunk states its length before its data, so the body has to be complete first.
  Bytes file;
  AppendText(file, "MThd");
  // Six header bytes follow: format, track count and division, two each.
  AppendBigEndian(file, 6, 4);
  AppendBigEndian(file, 0, 2);  // format 0
  AppendBigEndian(file, 1, 2);  // one track
  AppendBigEndian(file, track.ticksPerQuarter, 2);
  AppendText(file, "MTrk");
  AppendBigEndian(file, static_cast<uint32_t>(body.size()), 4);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

Tempo TempoOfBpm(int bpm) {
  const auto quarters = static_cast<uint32_t>(std::max(bpm, 1));
  // Adding half the divisor rounds to the nearest: 90 bpm gives 60,000,045 / 90 = 666,667. Below 4
  // bpm the result passes MaxTempo, and the writer returns an empty file.
  return Tempo{(60'000'000u + quarters / 2) / quarters};
}

MidiFileTrack ChordFileTrack(std::span<const MarkedChord> chords, MidiKeySignature key,
                             const ChordFileStrum& strum, uint16_t ticksPerQuarter) {
  // The span is read-only, so the lengths are overwritten in a copy.
  std::vector<MarkedChord> bars(chords.begin(), chords.end());
  for (MarkedChord& chord : bars) chord.beats = 4;
  return ProgressionFileTrack(bars, key, Tempo{}, strum, ticksPerQuarter);
}

MidiFileTrack ProgressionFileTrack(std::span<const MarkedChord> chords, MidiKeySignature key,
                                   Tempo tempo, const ChordFileStrum& strum,
                                   uint16_t ticksPerQuarter) {
  MidiFileTrack track{.ticksPerQuarter = ticksPerQuarter, .events = {}, .endTick = 0};
  // Pushed first at tick 0, so the stable sort leaves these three ahead of the first marker and
  // notes.
  track.events.push_back({0, tempo});
  track.events.push_back({0, TimeSignature{}});
  track.events.push_back({0, key});

  // The strum's gaps in ticks at the file's tempo; a chord's notes all start within its length.
  const auto gapMs = static_cast<uint32_t>(StrumGap(strum.style, strum.gap).count());
  // At least 1, since TicksOf divides by it and a tempo under 1000 microseconds would give 0.
  const uint64_t quarterMs = std::max<uint64_t>(1, tempo.microsecondsPerQuarter / 1000);
  const auto TicksOf = [&](std::size_t index) {
    // Counted from the chord's start, so rounding does not add up: 30 ms at 480 ticks and 500 ms a
    // quarter puts notes 1 to 3 at 29, 58 and 86 ticks.
    const uint64_t ms = uint64_t{gapMs} * index;
    return static_cast<uint32_t>((ms * ticksPerQuarter + quarterMs / 2) / quarterMs);
  };
  uint32_t start = 0;
  for (const MarkedChord& chord : chords) {
    track.events.push_back({start, Marker{chord.marker}});
    std::vector<int16_t> notes;
    // On a channel out of range the notes stay empty, yet the marker and the chord's time remain.
    if (chord.channel >= 0 && chord.channel <= 15) {
      for (int16_t note : chord.notes) {
        if (note >= 0 && note <= 127 &&
            std::find(notes.begin(), notes.end(), note) == notes.end()) {
          notes.push_back(note);
        }
      }
    }
    notes = StrumOrder(notes, strum.style);
    for (std::size_t i = 0; i < notes.size(); ++i) {
      const uint32_t length = static_cast<uint32_t>(chord.beats) * ticksPerQuarter;
      // A strum longer than its chord is held to the chord's last tick, ahead of the note-offs.
      // With zero beats that is the start itself, where push order still puts the note-offs last.
      const uint32_t at = std::min(start + TicksOf(i), start + std::max<uint32_t>(length, 1) - 1);
      track.events.push_back({at, NoteOnMessage(chord.channel, notes[i], ChordFileVelocity)});
    }
    start += static_cast<uint32_t>(chord.beats) * ticksPerQuarter;
    for (int16_t note : notes) {
      const ShortMessage off{static_cast<uint8_t>(0x80 | chord.channel), static_cast<uint8_t>(note),
                             ChordFileReleaseVelocity};
      track.events.push_back({start, off});
    }
  }
  track.endTick = start;
  return track;
}

std::vector<uint8_t> WriteChordFile(std::span<const MarkedChord> chords, MidiKeySignature key,
                                    const ChordFileStrum& strum) {
  return WriteStandardMidiFile(ChordFileTrack(chords, key, strum));
}

std::vector<uint8_t> WriteProgressionFile(std::span<const MarkedChord> chords,
                                          MidiKeySignature key, int bpm,
                                          const ChordFileStrum& strum) {
  return WriteStandardMidiFile(ProgressionFileTrack(chords, key, TempoOfBpm(bpm), strum));
}

}  // namespace kiravo
