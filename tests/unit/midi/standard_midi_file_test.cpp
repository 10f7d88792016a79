// The MIDI file writer: variable-length quantities, exact bytes of small files, what it refuses,
// the chord file's rules, and files read back by the tests' own reader.
#include "midi/standard_midi_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/standard_midi_file_reader.h"

namespace kiravo {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::FileEvent;

// Copies the characters without a terminating zero, as chunk names and marker texts stand in the
// file.
Bytes Ascii(std::string_view text) { return {text.begin(), text.end()}; }

// Joins the parts in order, which lets a test write a file as one row of bytes per event.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Header chunk of a format 0 file with one track, then the track chunk around body.
Bytes FormatZeroFile(uint16_t division, const Bytes& body) {
  // The length field counts the body as given, so the body must already contain the end-of-track
  // event.
  const auto size = static_cast<uint32_t>(body.size());
  // Numbers in the file are big-endian. The header's length is 6, followed by format 0, one track
  // and the division: 480 is 0x01E0 and becomes 0x01, 0xE0.
  return Concat({Ascii("MThd"),
                 {0, 0, 0, 6, 0, 0, 0, 1, static_cast<uint8_t>(division >> 8),
                  static_cast<uint8_t>(division & 0xFF)},
                 Ascii("MTrk"),
                 {static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(size >> 16 & 0xFF),
                  static_cast<uint8_t>(size >> 8 & 0xFF), static_cast<uint8_t>(size & 0xFF)},
                 body});
}

// A variable-length quantity holds seven bits a byte, highest group first, with the high bit set
// on every byte but the last.
TEST(VariableLength, EdgeValues) {
  struct Row {
    uint32_t value;
    Bytes bytes;
  };
  // The rows sit on both sides of each change in length. 0x7F still fits in one byte; 0x80 is 1 *
  // 128 + 0 and becomes 0x81, 0x00; 0x3FFF fills two bytes and 0x4000 needs three. An empty result
  // means the value cannot be written.
  for (const Row& row : {
           Row{0x00000000, {0x00}},
           Row{0x00000040, {0x40}},
           Row{0x0000007F, {0x7F}},
           Row{0x00000080, {0x81, 0x00}},
           Row{0x00002000, {0xC0, 0x00}},
           Row{0x00003FFF, {0xFF, 0x7F}},
           Row{0x00004000, {0x81, 0x80, 0x00}},
           Row{0x001FFFFF, {0xFF, 0xFF, 0x7F}},
           Row{0x00200000, {0x81, 0x80, 0x80, 0x00}},
           Row{0x08000000, {0xC0, 0x80, 0x80, 0x00}},
           Row{0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
           Row{0x10000000, {}},  // past four bytes of seven bits
           Row{0xFFFFFFFF, {}},
       }) {
    EXPECT_EQ(VariableLength(row.value), row.bytes) << std::hex << row.value;
  }
}

// Every kind of event once, a delta that needs two bytes, two events at one tick, each message
// with its own status byte.
TEST(StandardMidiFile, ExactBytesOfASmallFile) {
  // endTick 0 lies before the last event at tick 200, so the end-of-track event must follow that
  // event with delta 0 instead of going back in time.
  MidiFileTrack track{.ticksPerQuarter = 96, .events = {}, .endTick = 0};
  track.events = {
      {0, Tempo{600'000}},
      {0, TimeSignature{3, 4, 24, 8}},
      {0, MidiKeySignature{-3, MidiKeyMode::Minor}},
      {0, Marker{"t: c moll"}},
      {0, NoteOnMessage(2, 60, 90)},
      {0, NoteOnMessage(2, 63, 90)},
      {0, ShortMessage{0xC2, 5, 0}},
      {200, ShortMessage{0x82, 60, 64}},
      {200, ShortMessage{0x82, 63, 64}},
  };
  // 600000 is 0x0927C0. The denominator 4 is stored as its power of two, 2, and three flats as the
  // signed byte -3, 0xFD. The delta 200 is 1 * 128 + 72, so 0x81, 0x48. The second event at tick
  // 200 has delta 0 and repeats its status byte.
  const Bytes body = Concat({
      {0x00, 0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0},
      {0x00, 0xFF, 0x58, 0x04, 0x03, 0x02, 0x18, 0x08},
      {0x00, 0xFF, 0x59, 0x02, 0xFD, 0x01},
      {0x00, 0xFF, 0x06, 0x09},
      Ascii("t: c moll"),
      {0x00, 0x92, 60, 90},
      {0x00, 0x92, 63, 90},
      {0x00, 0xC2, 5},  // a program change has one data byte
      {0x81, 0x48, 0x82, 60, 64},
      {0x00, 0x82, 63, 64},
      {0x00, 0xFF, 0x2F, 0x00},
  });
  EXPECT_EQ(WriteStandardMidiFile(track), FormatZeroFile(96, body));
}

TEST(StandardMidiFile, ExactBytesOfATwoChordFile) {
  // The second chord has a single note, which keeps the expected bytes short and still shows the
  // change from one bar to the next.
  const std::vector<MarkedChord> chords = {{"T: C dur", 0, {60, 64, 67}}, {"S: F dur", 0, {65}}};
  // Deltas count from the event before, not from the start of the bar. 0x8F, 0x00 is 15 * 128 =
  // 1920 and stands on the first note-off of a bar; the other note-offs and the next marker share
  // that tick and have delta 0.
  const Bytes body = Concat({
      {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20},  // 500000 us a quarter: 120 bpm
      {0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08},
      {0x00, 0xFF, 0x59, 0x02, 0x00, 0x00},
      {0x00, 0xFF, 0x06, 0x08},
      Ascii("T: C dur"),
      {0x00, 0x90, 60, 100},
      {0x00, 0x90, 64, 100},
      {0x00, 0x90, 67, 100},
      {0x8F, 0x00, 0x80, 60, 0x7F},  // one bar of 1920 ticks later
      {0x00, 0x80, 64, 0x7F},
      {0x00, 0x80, 67, 0x7F},
      {0x00, 0xFF, 0x06, 0x08},
      Ascii("S: F dur"),
      {0x00, 0x90, 65, 100},
      {0x8F, 0x00, 0x80, 65, 0x7F},
      {0x00, 0xFF, 0x2F, 0x00},
  });
  // A default key signature is written as no sharps and major, the two zero bytes of the 0x59
  // event.
  EXPECT_EQ(WriteChordFile(chords, MidiKeySignature{}), FormatZeroFile(480, body));
}

TEST(StandardMidiFile, RefusesWhatItCannotWrite) {
  struct Row {
    std::string name;
    MidiFileTrack track;
  };
  // Puts one event into a track that is otherwise valid, so the event itself is the one reason for
  // a refusal.
  const auto one = [](TimedEvent event) {
    return MidiFileTrack{.ticksPerQuarter = 480, .events = {std::move(event)}, .endTick = 0};
  };
  // Many rows lie one step past a limit: 0x8000 sets the bit that marks an SMPTE division,
  // 0x1000000 is one more than three bytes hold, and 0x10000000 one more than four groups of seven
  // bits. The denominator 3 is no power of two and so has no stored form.
  const Row rows[] = {
      {"division 0", {.ticksPerQuarter = 0, .events = {}, .endTick = 0}},
      {"SMPTE division", {.ticksPerQuarter = 0x8000, .events = {}, .endTick = 0}},
      {"a real-time message", one({0, ShortMessage{0xF8, 0, 0}})},
      {"a system common message", one({0, ShortMessage{0xF2, 1, 2}})},
      {"no status byte", one({0, ShortMessage{0x3C, 0x40, 0}})},
      {"a data byte with the high bit", one({0, ShortMessage{0x90, 0x80, 0x40}})},
      {"a velocity with the high bit", one({0, ShortMessage{0x90, 0x3C, 0xFF}})},
      {"tempo 0", one({0, Tempo{0}})},
      {"tempo past three bytes", one({0, Tempo{0x1000000}})},
      {"numerator 0", one({0, TimeSignature{0, 4, 24, 8}})},
      {"denominator 0", one({0, TimeSignature{4, 0, 24, 8}})},
      {"denominator 3", one({0, TimeSignature{4, 3, 24, 8}})},
      {"eight sharps", one({0, MidiKeySignature{8, MidiKeyMode::Major}})},
      {"eight flats", one({0, MidiKeySignature{-8, MidiKeyMode::Minor}})},
      {"a gap past four bytes", one({0x10000000, Marker{"late"}})},
      {"an end past four bytes", {.ticksPerQuarter = 480, .events = {}, .endTick = 0x10000000}},
  };
  // A refusal gives no bytes at all, not a file cut off before the bad event.
  for (const Row& row : rows) EXPECT_EQ(WriteStandardMidiFile(row.track), Bytes{}) << row.name;

  // The edges that are still allowed.
  EXPECT_FALSE(WriteStandardMidiFile(one({0x0FFFFFFF, TimeSignature{1, 128, 24, 8}})).empty());
  // Seven flats is the last key on this side; the row with eight was refused above.
  EXPECT_FALSE(WriteStandardMidiFile(one({0, MidiKeySignature{-7, MidiKeyMode::Minor}})).empty());
  EXPECT_FALSE(WriteStandardMidiFile(one({0, Tempo{0xFFFFFF}})).empty());
  // 0x7FFF is the largest division that leaves the SMPTE bit clear.
  EXPECT_FALSE(
      WriteStandardMidiFile({.ticksPerQuarter = 0x7FFF, .events = {}, .endTick = 0}).empty());
}

// The one track of a format 0 file at 480 ticks a quarter.
std::vector<FileEvent> ReadSingleTrack(const Bytes& file) {
  // Reads the file with the tests' own reader, so the writer is not checked against itself.
  std::string error;
  const auto contents = testing::ReadStandardMidiFile(file, &error);
  // The ASSERT macros return without a value and cannot be used in a function that returns a
  // vector. A failure is therefore added by hand, and the caller gets an empty track.
  if (!contents) {
    ADD_FAILURE() << error;
    return {};
  }
  EXPECT_EQ(contents->format, 0);
  EXPECT_EQ(contents->trackCount, 1);
  EXPECT_EQ(contents->division, 480);
  // The header's track count was checked above; this is the number of track chunks really found,
  // and it guards the access to tracks[0].
  if (contents->tracks.size() != 1) {
    ADD_FAILURE() << contents->tracks.size() << " tracks";
    return {};
  }
  return contents->tracks[0];
}

// One note event in a form that can be compared. The defaulted equality covers all five fields, so
// comparing two vectors checks tick, kind, channel, note, velocity and order at once.
struct NoteAt {
  uint32_t tick;
  bool on;
  int channel;
  int note;
  int velocity;
  friend bool operator==(const NoteAt&, const NoteAt&) = default;
};

std::vector<NoteAt> Notes(const std::vector<FileEvent>& track) {
  std::vector<NoteAt> notes;
  for (const FileEvent& e : track) {
    // Keeps the file's order and leaves out meta events and other messages. The reader's own test
    // expects a note-on with velocity 0 to count as a note-off, so such an event would appear here
    // with on set to false.
    if (e.IsNoteOn() || e.IsNoteOff()) {
      notes.push_back({e.tick, e.IsNoteOn(), e.Channel(), e.data[0], e.data[1]});
    }
  }
  return notes;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NoteAt.
void PrintTo(const NoteAt& n, std::ostream* out) {
  *out << n.tick << (n.on ? " on " : " off ") << n.channel << ":" << n.note << " v" << n.velocity;
}

// The input for one round trip; the expected events are worked out from the same chords in the
// test body.
struct ChordFileCase {
  std::string name;
  MidiKeySignature key;
  std::vector<MarkedChord> chords;
};

// Names the case in a failure message instead of dumping its fields.
void PrintTo(const ChordFileCase& c, std::ostream* out) { *out << c.name; }

class ChordFileRoundTrip : public ::testing::TestWithParam<ChordFileCase> {};

// What the writer wrote, the reader finds: header, tempo, meter, key, one marker and one bar a
// chord with every note at its tick, no running status, the end after the last bar.
TEST_P(ChordFileRoundTrip, ReadsBackEveryEventAtItsTick) {
  const ChordFileCase& c = GetParam();
  const std::vector<FileEvent> track = ReadSingleTrack(WriteChordFile(c.chords, c.key));
  // Stops here when the file could not be read; the later calls to track.back() need at least one
  // event.
  ASSERT_FALSE(track.empty());

  const auto tempo = testing::MetaEvents(track, 0x51);
  ASSERT_EQ(tempo.size(), 1u);
  EXPECT_EQ(tempo[0].tick, 0u);
  // 0x07A120 is 500000 microseconds a quarter, which is 120 bpm.
  EXPECT_EQ(tempo[0].data, (Bytes{0x07, 0xA1, 0x20}));
  const auto time = testing::MetaEvents(track, 0x58);
  ASSERT_EQ(time.size(), 1u);
  EXPECT_EQ(time[0].data, (Bytes{4, 2, 24, 8}));
  const auto key = testing::MetaEvents(track, 0x59);
  ASSERT_EQ(key.size(), 1u);
  // The cast keeps the two's complement byte, so -3 is compared as 0xFD.
  EXPECT_EQ(key[0].data, (Bytes{static_cast<uint8_t>(c.key.sharps),
                                c.key.mode == MidiKeyMode::Minor ? uint8_t{1} : uint8_t{0}}));

  const auto markers = testing::MetaEvents(track, 0x06);
  // One marker a chord, even for equal neighbours. The loop below indexes markers by chord and
  // depends on this count.
  ASSERT_EQ(markers.size(), c.chords.size());
  std::vector<NoteAt> expected;
  for (std::size_t i = 0; i < c.chords.size(); ++i) {
    // A bar is four quarters of 480 ticks, so chord 2 starts at 3840.
    const auto start = static_cast<uint32_t>(1920 * i);
    EXPECT_EQ(markers[i].tick, start);
    EXPECT_EQ(markers[i].Text(), c.chords[i].marker);
    for (int16_t note : c.chords[i].notes) {
      expected.push_back({start, true, c.chords[i].channel, note, 100});
    }
    // The note-offs follow in the order of the notes, at the tick where the next bar starts. They
    // are added before the next chord's note-ons, so the comparison also demands that order in the
    // file.
    for (int16_t note : c.chords[i].notes) {
      expected.push_back({start + 1920, false, c.chords[i].channel, note, 127});
    }
  }
  EXPECT_EQ(Notes(track), expected);

  // A status byte left out would still read back as the same note, so it has to be checked
  // separately.
  for (const FileEvent& e : track) EXPECT_FALSE(e.runningStatus) << e.tick;
  EXPECT_EQ(track.back().kind, FileEvent::Kind::Meta);
  EXPECT_EQ(track.back().metaType, 0x2F);
  // The end of track closes the last bar. Without chords the product is 0 and the end stands at
  // tick 0.
  EXPECT_EQ(track.back().tick, 1920 * c.chords.size());
}

// The first board has the same chord in neighbouring bars, so the same notes end and start at one
// tick. The others cover a negative key, four-note chords, the notes 0 and 127, and a file with
// nothing but its opening events and its end.
INSTANTIATE_TEST_SUITE_P(
    Boards, ChordFileRoundTrip,
    ::testing::Values(ChordFileCase{"C major, the seven panels of the start-up board",
                                    {0, MidiKeyMode::Major},
                                    {{"T: C dur", 0, {60, 64, 67}},
                                     {"t: c moll", 0, {60, 63, 67}},
                                     {"S: F dur", 0, {65, 69, 72}},
                                     {"S: F dur", 0, {65, 69, 72}},
                                     {"D: G dur", 0, {67, 71, 74}},
                                     {"D: G dur", 0, {67, 71, 74}},
                                     {"Tp: a moll", 0, {69, 72, 76}}}},
                      ChordFileCase{"C minor on channel 3, seventh chords",
                                    {-3, MidiKeyMode::Minor},
                                    {{"t: c moll", 2, {60, 63, 67, 70}},
                                     {"T: C dur", 2, {60, 64, 67}},
                                     {"s: f moll", 2, {65, 68, 72}},
                                     {"S: F dur", 2, {65, 69, 72}},
                                     {"d: g moll", 2, {67, 70, 74}},
                                     {"D: G dur", 2, {67, 71, 74, 77}},
                                     {"tP: Es dur", 2, {63, 67, 70}}}},
                      ChordFileCase{
                          "E major, four sharps, the lowest and highest notes",
                          {4, MidiKeyMode::Major},
                          {{"T: E dur", 14, {0, 4, 7}}, {"D: H dur", 14, {120, 124, 127}}}},
                      ChordFileCase{"no chords at all", {7, MidiKeyMode::Minor}, {}}));

TEST(ChordFileTrack, ANoteHeldTwiceSoundsOnceAndUnplayableNotesAreLeftOut) {
  // In the first chord 67 is given twice but struck and ended once. The second loses 128, one
  // above the highest MIDI note, and keeps its other four. Channel index 15 is the last that
  // plays; index 16 and the note -1 give nothing.
  const std::vector<MarkedChord> chords = {
      {"madd11", 0, {60, 63, 67, 65, 67}},  // the fifth twice
      {"maj7/13 on B, octave 8", 1, {107, 111, 114, 118, 128}},
      {"channel 16 of 16", 15, {60}},
      {"past the last channel", 16, {60}},
      {"negative", 0, {-1}},
  };
  const std::vector<FileEvent> track =
      ReadSingleTrack(WriteStandardMidiFile(ChordFileTrack(chords, {})));
  // A chord that loses its notes keeps its marker.
  EXPECT_EQ(testing::MetaEvents(track, 0x06).size(), chords.size());
  const std::vector<NoteAt> expected = {
      {0, true, 0, 60, 100},      {0, true, 0, 63, 100},      {0, true, 0, 67, 100},
      {0, true, 0, 65, 100},      {1920, false, 0, 60, 127},  {1920, false, 0, 63, 127},
      {1920, false, 0, 67, 127},  {1920, false, 0, 65, 127},  {1920, true, 1, 107, 100},
      {1920, true, 1, 111, 100},  {1920, true, 1, 114, 100},  {1920, true, 1, 118, 100},
      {3840, false, 1, 107, 127}, {3840, false, 1, 111, 127}, {3840, false, 1, 114, 127},
      {3840, false, 1, 118, 127}, {3840, true, 15, 60, 100},  {5760, false, 15, 60, 127},
  };
  EXPECT_EQ(Notes(track), expected);
  // The bars of chords without notes still count.
  EXPECT_EQ(track.back().tick, 5u * 1920);
}

// Two chords sharing a note: the first one's note-off comes before the second one's note-on, or
// the shared note would end as soon as it began.
TEST(ChordFileTrack, ASharedNoteEndsBeforeItStartsAgain) {
  // Note 60 is in both chords, so at tick 1920 its note-off and its next note-on meet.
  const std::vector<MarkedChord> chords = {{"a", 0, {60, 64}}, {"b", 0, {60, 65}}};
  const std::vector<NoteAt> notes =
      Notes(ReadSingleTrack(WriteStandardMidiFile(ChordFileTrack(chords, {}))));
  const std::vector<NoteAt> expected = {
      {0, true, 0, 60, 100},     {0, true, 0, 64, 100},     {1920, false, 0, 60, 127},
      {1920, false, 0, 64, 127}, {1920, true, 0, 60, 100},  {1920, true, 0, 65, 100},
      {3840, false, 0, 60, 127}, {3840, false, 0, 65, 127},
  };
  EXPECT_EQ(notes, expected);
}

TEST(StandardMidiFile, EventsGivenOutOfOrderComeOutByTickKeepingTheOrderOfOneTick) {
  // The default track must have 480 ticks a quarter, because ReadSingleTrack checks for that
  // division.
  MidiFileTrack track;
  // Tick 960 is given as off 60, on 62, off 64. The writer must sort by tick alone and keep that
  // order; it may not pull the second note-off ahead of the note-on.
  track.events = {
      {960, NoteOffMessage(0, 60)}, {0, NoteOnMessage(0, 60)}, {960, NoteOnMessage(0, 62)},
      {480, Marker{"middle"}},      {0, NoteOnMessage(0, 64)}, {960, NoteOffMessage(0, 64)},
  };
  const std::vector<FileEvent> read = ReadSingleTrack(WriteStandardMidiFile(track));
  // Six events given, and the end of track added by the writer.
  ASSERT_EQ(read.size(), 7u);
  const std::vector<std::pair<uint32_t, Bytes>> expected = {
      {0, {60, 0x7F}},   {0, {64, 0x7F}},   {480, Ascii("middle")},
      {960, {60, 0x7F}}, {960, {62, 0x7F}}, {960, {64, 0x7F}},
      {960, {}},  // end of track
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(read[i].tick, expected[i].first) << i;
    EXPECT_EQ(read[i].data, expected[i].second) << i;
  }
  // The data bytes do not tell a note-on from a note-off: 60, 0x7F appears at tick 0 and again at
  // 960. The kinds are therefore checked apart.
  EXPECT_TRUE(read[3].IsNoteOff());
  EXPECT_TRUE(read[4].IsNoteOn());
}

TEST(StandardMidiFileReader, ReadsRunningStatusSysExOtherChunksAndSeveralTracks) {
  // The track lengths must match the rows below them: 4 + 3 + 4 + 6 + 4 = 21 bytes and 4 + 3 + 4 =
  // 11. Whoever changes a row has to change the length as well.
  const Bytes file = Concat({
      Ascii("MThd"),
      {0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0},
      Ascii("XFIH"),
      {0, 0, 0, 2, 0xAA, 0xBB},  // an unknown chunk is skipped
      Ascii("MTrk"),
      {0, 0, 0, 21},
      {0x00, 0x91, 60, 100},
      {0x10, 62, 100},      // running status
      {0x81, 0x00, 62, 0},  // running status, velocity 0: a note-off
      {0x00, 0xF0, 0x03, 0x7E, 0x00, 0xF7},
      {0x00, 0xFF, 0x2F, 0x00},
      Ascii("MTrk"),
      {0, 0, 0, 11},
      {0x05, 0xF7, 0x01, 0xF8},  // an escaped real-time byte
      {0x00, 0xC0, 0x07},
      {0x00, 0xFF, 0x2F, 0x00},
  });
  std::string error;
  const auto contents = testing::ReadStandardMidiFile(file, &error);
  ASSERT_TRUE(contents) << error;
  EXPECT_EQ(contents->format, 1);
  EXPECT_EQ(contents->trackCount, 2);
  EXPECT_EQ(contents->division, 480);
  ASSERT_EQ(contents->tracks.size(), 2u);

  const std::vector<FileEvent>& first = contents->tracks[0];
  // The end-of-track event counts as an event of its own.
  ASSERT_EQ(first.size(), 5u);
  EXPECT_TRUE(first[0].IsNoteOn());
  EXPECT_FALSE(first[0].runningStatus);
  EXPECT_EQ(first[1].tick, 16u);
  EXPECT_EQ(first[1].status, 0x91);
  EXPECT_TRUE(first[1].runningStatus);
  // Ticks are sums of the deltas: 0x10 is 16, and 0x81, 0x00 is 128 more, so 144.
  EXPECT_EQ(first[2].tick, 144u);
  EXPECT_TRUE(first[2].IsNoteOff());
  EXPECT_EQ(first[3].kind, FileEvent::Kind::SysEx);
  // The data leaves out the length byte but keeps the closing 0xF7.
  EXPECT_EQ(first[3].data, (Bytes{0x7E, 0x00, 0xF7}));

  const std::vector<FileEvent>& second = contents->tracks[1];
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(second[0].tick, 5u);
  EXPECT_EQ(second[0].status, 0xF7);
  EXPECT_EQ(second[1].status, 0xC0);
  // A program change has one data byte; a reader that took two would swallow the delta of the next
  // event.
  EXPECT_EQ(second[1].data, (Bytes{0x07}));
}

TEST(StandardMidiFileReader, RefusesBrokenFiles) {
  // This header is valid, so rows built with withTrack can fail through their track body alone.
  const Bytes header = Concat({Ascii("MThd"), {0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0}});
  const auto withTrack = [&](Bytes body) {
    // The length is written in one byte, which is enough for bodies below 256 bytes.
    const auto size = static_cast<uint8_t>(body.size());
    return Concat({header, Ascii("MTrk"), {0, 0, 0, size}, body});
  };
  struct Row {
    std::string name;
    Bytes file;
  };
  // The rows break one rule at a time. The chunk past the end, for example, claims 9 bytes and has
  // 1, and the delta of five bytes has four continuation bytes where three are the most allowed.
  const Row rows[] = {
      {"empty", {}},
      {"no header first", Concat({Ascii("MTrk"), {0, 0, 0, 0}, header})},
      {"a short header", Concat({Ascii("MThd"), {0, 0, 0, 4, 0, 0, 0, 1}})},
      {"a chunk past the end", Concat({header, Ascii("MTrk"), {0, 0, 0, 9, 0x00}})},
      {"data without running status", withTrack({0x00, 60, 100})},
      {"a delta of five bytes", withTrack({0x81, 0x80, 0x80, 0x80, 0x00, 0x90, 60, 100})},
      {"a note cut short", withTrack({0x00, 0x90, 60})},
      {"a status inside a note", withTrack({0x00, 0x90, 60, 0x90})},
      {"a meta event cut short", withTrack({0x00, 0xFF, 0x06, 0x05, 'a'})},
      {"running status after a meta event",
       withTrack({0x00, 0x90, 60, 100, 0x00, 0xFF, 0x2F, 0x00, 0x00, 62, 100})},
  };
  for (const Row& row : rows) {
    std::string error;
    EXPECT_FALSE(testing::ReadStandardMidiFile(row.file, &error)) << row.name;
    // A refusal must also say why, because ReadSingleTrack prints this text as the failure.
    EXPECT_FALSE(error.empty()) << row.name;
  }
}

}  // namespace
}  // namespace kiravo
