/*
 * Decodes a Standard MIDI File into events with absolute ticks, one list per track.
 * ReadStandardMidiFile walks the chunks, requires the header first, hands each MTrk chunk to
 * ReadTrack and skips chunks with other names. Both read through Cursor, which checks bounds. The
 * first error ends the whole read with an empty result and a reason for the caller.
 */
#include "tests/support/standard_midi_file_reader.h"

#include <fstream>
#include <iterator>

namespace kiravo::testing {

namespace {

// Reads forward through bytes it does not own, with at_ never past the end. BigEndian and Take
// leave the position alone when too little is left; VariableLength may already have used up bytes
// when it fails.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool AtEnd() const { return at_ == bytes_.size(); }
  std::size_t Left() const { return bytes_.size() - at_; }
  std::optional<uint8_t> Peek() const {
    if (AtEnd()) return std::nullopt;
    return bytes_[at_];
  }
  std::optional<uint32_t> BigEndian(int byteCount) {
    if (Left() < static_cast<std::size_t>(byteCount)) return std::nullopt;
    uint32_t value = 0;
    // The most significant byte comes first: 01 E0 gives 1 * 256 + 224 = 480. More than four bytes
    // would not fit the value.
    for (int i = 0; i < byteCount; ++i) value = value << 8 | bytes_[at_++];
    return value;
  }
  std::optional<uint32_t> VariableLength() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      if (AtEnd()) return std::nullopt;
      const uint8_t byte = bytes_[at_++];
      // Seven bits per byte, with the top bit saying that another follows: 81 48 gives 1 * 128 +
      // 72 = 200.
      value = value << 7 | (byte & 0x7F);
      if ((byte & 0x80) == 0) return value;
    }
    return std::nullopt;  // a fifth byte: no quantity is that long
  }
  std::optional<std::span<const uint8_t>> Take(std::size_t count) {
    if (Left() < count) return std::nullopt;
    const auto taken = bytes_.subspan(at_, count);
    at_ += count;
    return taken;
  }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Program change (Cn) and channel pressure (Dn) carry one data byte, the other channel messages
// two.
std::size_t ChannelDataLength(uint8_t status) {
  const uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Returns false so that a caller can report and leave in one statement; a null error pointer drops
// the reason.
bool Fail(std::string* error, std::string reason) {
  if (error != nullptr) *error = std::move(reason);
  return false;
}

bool ReadTrack(std::span<const uint8_t> chunk, std::vector<FileEvent>& events, std::string* error) {
  Cursor in(chunk);
  uint32_t tick = 0;
  uint8_t running = 0;
  while (!in.AtEnd()) {
    const std::optional<uint32_t> delta = in.VariableLength();
    if (!delta) return Fail(error, "delta time cut short");
    // Deltas add up to absolute ticks: 0, 96, 96 become 0, 96, 192.
    tick += *delta;
    FileEvent event;
    event.tick = tick;

    const std::optional<uint8_t> first = in.Peek();
    if (!first) return Fail(error, "event missing after a delta time");
    // The byte is only peeked at, because under running status it is already the first data byte.
    // In 90 3C 64 followed, after a delta, by 3E 64, the second event takes status 90 and must
    // still read 3E.
    if (*first < 0x80) {
      if (running == 0) return Fail(error, "data byte without running status");
      event.status = running;
      event.runningStatus = true;
    } else {
      event.status = *in.Take(1)->begin();
    }

    if (event.status == 0xFF) {
      event.kind = FileEvent::Kind::Meta;
      const auto type = in.Take(1);
      // Each read is tried only if the one before succeeded, so the single payload check below
      // covers type, length and data.
      const std::optional<uint32_t> length = type ? in.VariableLength() : std::nullopt;
      const auto payload = length ? in.Take(*length) : std::nullopt;
      if (!payload) return Fail(error, "meta event cut short");
      event.metaType = (*type)[0];
      event.data.assign(payload->begin(), payload->end());
      // Meta and system exclusive events cancel running status; the next event must bring its own
      // status byte.
      running = 0;
    } else if (event.status == 0xF0 || event.status == 0xF7) {
      event.kind = FileEvent::Kind::SysEx;
      const std::optional<uint32_t> length = in.VariableLength();
      const auto payload = length ? in.Take(*length) : std::nullopt;
      if (!payload) return Fail(error, "system exclusive cut short");
      event.data.assign(payload->begin(), payload->end());
      running = 0;
    } else if (event.status >= 0xF0) {
      // Reached for F1 to F6 and F8 to FE; F0, F7 and FF were handled above.
      return Fail(error, "system message that a file cannot hold");
    } else {
      const auto data = in.Take(ChannelDataLength(event.status));
      if (!data) return Fail(error, "channel message cut short");
      for (uint8_t byte : *data) {
        // Data bytes stay below 0x80, so a higher one means that the message was cut off or the
        // reader lost its place.
        if (byte >= 0x80) return Fail(error, "status byte inside a channel message");
      }
      event.data.assign(data->begin(), data->end());
      running = event.status;
    }
    events.push_back(std::move(event));
  }
  return true;
}

}  // namespace

bool FileEvent::IsNoteOn() const {
  return kind == Kind::Channel && (status & 0xF0) == 0x90 && data.size() == 2 && data[1] > 0;
}

// A note-on with velocity 0 counts as a note-off, so 90 3C 00 ends the note just as 80 3C 40 does.
bool FileEvent::IsNoteOff() const {
  if (kind != Kind::Channel || data.size() != 2) return false;
  return (status & 0xF0) == 0x80 || ((status & 0xF0) == 0x90 && data[1] == 0);
}

std::optional<MidiFileContents> ReadStandardMidiFile(std::span<const uint8_t> bytes,
                                                     std::string* error) {
  Cursor in(bytes);
  MidiFileContents contents;
  bool header = false;
  while (!in.AtEnd()) {
    const auto id = in.Take(4);
    const std::optional<uint32_t> length = id ? in.BigEndian(4) : std::nullopt;
    const auto chunk = length ? in.Take(*length) : std::nullopt;
    if (!chunk) {
      Fail(error, "chunk runs past the end of the file");
      return std::nullopt;
    }
    const std::string name(id->begin(), id->end());
    if (!header) {
      if (name != "MThd" || chunk->size() < 6) {
        Fail(error, "no header chunk at the start");
        return std::nullopt;
      }
      Cursor fields(*chunk);
      // These reads cannot fail, since the chunk was checked to hold at least six bytes. Further
      // header bytes are ignored.
      contents.format = static_cast<uint16_t>(*fields.BigEndian(2));
      contents.trackCount = static_cast<uint16_t>(*fields.BigEndian(2));
      contents.division = static_cast<uint16_t>(*fields.BigEndian(2));
      header = true;
    } else if (name == "MTrk") {
      // The track count from the header is kept as read and not compared with the number of tracks
      // found here.
      contents.tracks.emplace_back();
      if (!ReadTrack(*chunk, contents.tracks.back(), error)) return std::nullopt;
    }
  }
  if (!header) {
    Fail(error, "empty file");
    return std::nullopt;
  }
  return contents;
}

std::optional<MidiFileContents> ReadStandardMidiFile(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Fail(error, "cannot open " + path);
    return std::nullopt;
  }
  // The bytes live until the call below returns, and events copy their data, so the result does
  // not refer to this buffer.
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                   std::istreambuf_iterator<char>()};
  return ReadStandardMidiFile(bytes, error);
}

std::vector<FileEvent> MetaEvents(const std::vector<FileEvent>& track, uint8_t type) {
  std::vector<FileEvent> found;
  for (const FileEvent& event : track) {
    if (event.kind == FileEvent::Kind::Meta && event.metaType == type) found.push_back(event);
  }
  return found;
}

}  // namespace kiravo::testing
