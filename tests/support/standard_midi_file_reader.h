// A reader of standard MIDI files for tests: header, every track's events at absolute ticks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kiravo::testing {

struct FileEvent {
  enum class Kind { Channel, Meta, SysEx };

  uint32_t tick = 0;
  Kind kind = Kind::Channel;
  uint8_t status = 0;          // the channel status (also when it came by running status), 0xFF
                               // for meta, 0xF0 or 0xF7 for system exclusive
  uint8_t metaType = 0;        // Meta only
  std::vector<uint8_t> data;   // the data bytes of a channel message; the payload otherwise
  bool runningStatus = false;  // a channel message written without its status byte

  bool IsNoteOn() const;   // velocity above 0
  bool IsNoteOff() const;  // 0x8n, or 0x9n at velocity 0
  int Channel() const { return status & 0x0F; }
  std::string Text() const { return {data.begin(), data.end()}; }
};

struct MidiFileContents {
  uint16_t format = 0;
  uint16_t trackCount = 0;  // as the header says
  uint16_t division = 0;
  std::vector<std::vector<FileEvent>> tracks;  // MTrk chunks in file order; others are skipped
};

// The file's contents, or empty with a reason in *error: a missing or short header, a chunk
// that runs past the end, a data byte without a running status, an event cut short.
std::optional<MidiFileContents> ReadStandardMidiFile(std::span<const uint8_t> bytes,
                                                     std::string* error = nullptr);
// The same for a file on disk.
std::optional<MidiFileContents> ReadStandardMidiFile(const std::string& path,
                                                     std::string* error = nullptr);

// Meta events of one type, in track order (0x51 tempo, 0x58 time, 0x59 key, 0x06 marker...).
std::vector<FileEvent> MetaEvents(const std::vector<FileEvent>& track, uint8_t type);

}  // namespace kiravo::testing
