// The input parser over byte streams: running status, real-time bytes, system exclusive and common
// messages, malformed input; the same messages however the stream is cut into chunks.
#include "midi/midi_input_parser.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tests/unit/midi/short_message_print.h"

namespace kiravo {
namespace {

// One row of the stream table. The name serves both as the printed value and, through CaseName, as
// part of the test name, so two rows must not reduce to the same letters and digits.
struct StreamCase {
  std::string name;
  std::vector<uint8_t> bytes;
  // Listed in the order in which they are completed, with the status written out even where the
  // stream relied on running status: 92 3C 64 40 7F gives {92 3C 64} and {92 40 7F}. Data bytes a
  // message does not have are 0, so C3 05 becomes {C3 05 00}.
  std::vector<ShortMessage> messages;
};

// Row format: what the stream shows, its bytes, the messages expected in order.
const std::vector<StreamCase> StreamCases = {
    {"empty stream", {}, {}},
    {"note on", {0x90, 0x3C, 0x64}, {{0x90, 0x3C, 0x64}}},
    {"note off", {0x8F, 0x3C, 0x40}, {{0x8F, 0x3C, 0x40}}},
    {"running status, the last a note-on with velocity 0",
     {0x92, 0x3C, 0x64, 0x40, 0x7F, 0x3C, 0x00},
     {{0x92, 0x3C, 0x64}, {0x92, 0x40, 0x7F}, {0x92, 0x3C, 0x00}}},
    {"every channel kind, each with its own length",
     {0xA1, 0x3C, 0x10, 0xB2, 0x40, 0x7F, 0xC3, 0x05, 0xD4, 0x33, 0xE5, 0x00, 0x40},
     {{0xA1, 0x3C, 0x10}, {0xB2, 0x40, 0x7F}, {0xC3, 0x05, 0}, {0xD4, 0x33, 0}, {0xE5, 0, 0x40}}},
    {"running status on one-data-byte messages",
     {0xC5, 0x07, 0x08, 0xD0, 0x10, 0x11},
     {{0xC5, 0x07, 0}, {0xC5, 0x08, 0}, {0xD0, 0x10, 0}, {0xD0, 0x11, 0}}},
    {"real-time bytes inside a note-on come out first and leave it whole",
     {0x90, 0xF8, 0x3C, 0xFE, 0x64},
     {{0xF8, 0, 0}, {0xFE, 0, 0}, {0x90, 0x3C, 0x64}}},
    {"a real-time byte keeps running status",
     {0x90, 0x3C, 0x64, 0xFA, 0x3E, 0x64},
     {{0x90, 0x3C, 0x64}, {0xFA, 0, 0}, {0x90, 0x3E, 0x64}}},
    {"every real-time byte, undefined ones and reset too",
     {0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF},
     {{0xF8, 0, 0},
      {0xF9, 0, 0},
      {0xFA, 0, 0},
      {0xFB, 0, 0},
      {0xFC, 0, 0},
      {0xFD, 0, 0},
      {0xFE, 0, 0},
      {0xFF, 0, 0}}},
    {"system exclusive is skipped whole",
     {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0x90, 0x3C, 0x64},
     {{0x90, 0x3C, 0x64}}},
    {"a real-time byte inside system exclusive comes out, the exclusive stays skipped",
     {0xF0, 0x01, 0xF8, 0x02, 0x03, 0xF7},
     {{0xF8, 0, 0}}},
    {"system exclusive cancels running status",
     {0x90, 0x3C, 0x64, 0xF0, 0x01, 0xF7, 0x3E, 0x64},
     {{0x90, 0x3C, 0x64}}},
    {"a new status ends an unterminated system exclusive",
     {0xF0, 0x01, 0x02, 0x91, 0x3C, 0x64},
     {{0x91, 0x3C, 0x64}}},
    {"system common messages with their lengths",
     {0xF1, 0x23, 0xF2, 0x10, 0x20, 0xF3, 0x05, 0xF6},
     {{0xF1, 0x23, 0}, {0xF2, 0x10, 0x20}, {0xF3, 0x05, 0}, {0xF6, 0, 0}}},
    {"system common cancels running status",
     {0x90, 0x3C, 0x64, 0xF3, 0x05, 0x3E, 0x64},
     {{0x90, 0x3C, 0x64}, {0xF3, 0x05, 0}}},
    {"tune request cancels running status",
     {0xB0, 0x40, 0x7F, 0xF6, 0x40, 0x00},
     {{0xB0, 0x40, 0x7F}, {0xF6, 0, 0}}},
    {"system common has no running status of its own",
     {0xF2, 0x10, 0x20, 0x11, 0x21},
     {{0xF2, 0x10, 0x20}}},
    {"undefined 0xF4 and 0xF5 are dropped and cancel running status",
     {0x90, 0x3C, 0x64, 0xF4, 0x3E, 0x64, 0xF5, 0x01},
     {{0x90, 0x3C, 0x64}}},
    {"a stray end of exclusive cancels running status",
     {0x90, 0x3C, 0x64, 0xF7, 0x3E, 0x64},
     {{0x90, 0x3C, 0x64}}},
    {"data bytes before any status are dropped",
     {0x3C, 0x64, 0x7F, 0x90, 0x3C, 0x64},
     {{0x90, 0x3C, 0x64}}},
    {"a note-on cut short by a new status is dropped",
     {0x90, 0x3C, 0x80, 0x3C, 0x40},
     {{0x80, 0x3C, 0x40}}},
    {"a song position cut short by a note-on is dropped",
     {0xF2, 0x10, 0x90, 0x3C, 0x64},
     {{0x90, 0x3C, 0x64}}},
    {"a channel message cut short by system exclusive is dropped",
     {0x90, 0x3C, 0xF0, 0x64, 0xF7, 0x64},
     {}},
    {"a message still open at the end of the stream is not delivered",
     {0x90, 0x3C, 0x64, 0x3E},
     {{0x90, 0x3C, 0x64}}},
    {"status bytes alone give nothing",
     {0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF1, 0xF2, 0xF3},
     {}},
};

// GoogleTest finds this overload by argument lookup and uses it to print the parameter, so a
// failure shows the row's name instead of a dump of its contents.
void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

// "a note-on cut short" -> "ANoteOnCutShort"
std::string CaseName(const std::string& text) {
  // GoogleTest accepts only letters, digits and underscores in the names of parameterised tests,
  // so every other character is dropped and merely marks the start of a new word.
  std::string name;
  bool wordStart = true;
  for (char c : text) {
    // The cast matters because isalnum and toupper are undefined for negative values, which a
    // plain char can hold.
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      wordStart = true;
      continue;
    }
    // Only the first character of a word is raised and the rest is kept as written, so "undefined
    // 0xF4" becomes "Undefined0xF4".
    name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    wordStart = false;
  }
  return name;
}

// Runs each row of the table through both tests below: once as a whole, once cut into pieces.
class InputStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(InputStream, GivesTheExpectedMessagesInOneChunk) {
  MidiInputParser parser;
  EXPECT_EQ(parser.Feed(GetParam().bytes), GetParam().messages);
}

// A port delivers whatever it has: the messages must not depend on where the chunks end.
TEST_P(InputStream, GivesTheSameMessagesCutAnywhereOrByteByByte) {
  const std::span<const uint8_t> bytes(GetParam().bytes);
  // The bound is inclusive, so the first and the last round each feed one empty chunk. A
  // three-byte stream is split 0+3, 1+2, 2+1 and 3+0.
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    // A new parser for each cut, since running status or an open message from the previous round
    // would change the result.
    MidiInputParser parser;
    std::vector<ShortMessage> messages = parser.Feed(bytes.first(cut));
    // The second chunk goes to the same parser, which has to carry a half-read message, running
    // status or an open system exclusive across the boundary.
    for (const ShortMessage& m : parser.Feed(bytes.subspan(cut))) messages.push_back(m);
    EXPECT_EQ(messages, GetParam().messages);
  }
  MidiInputParser parser;
  std::vector<ShortMessage> messages;
  for (uint8_t byte : bytes) {
    // Push yields at most one message per byte. That is enough even for a real-time byte inside a
    // note-on, because the note-on is completed only by a later byte.
    if (auto message = parser.Push(byte)) messages.push_back(*message);
  }
  EXPECT_EQ(messages, GetParam().messages);
}

// The generator replaces the default numeric suffixes with readable names taken from the rows.
INSTANTIATE_TEST_SUITE_P(Streams, InputStream, ::testing::ValuesIn(StreamCases),
                         [](const ::testing::TestParamInfo<StreamCase>& info) {
                           return CaseName(info.param.name);
                         });

TEST(MidiInputParser, ResetForgetsThePartialMessageAndRunningStatus) {
  MidiInputParser parser;
  // The first three bytes complete one message. 0x3E then starts a second one under running status
  // and leaves it waiting for its velocity.
  EXPECT_EQ(parser.Feed(std::vector<uint8_t>{0x90, 0x3C, 0x64, 0x3E}).size(), 1u);
  parser.Reset();
  // If the partial message survived the reset, 0x64 would complete {90 3E 64}. If only running
  // status survived, 64 3E would be read as a new note-on. An empty result rules out both.
  EXPECT_TRUE(parser.Feed(std::vector<uint8_t>{0x64, 0x3E, 0x64}).empty());
  EXPECT_EQ(parser.Feed(std::vector<uint8_t>{0x90, 0x3E, 0x64}),
            (std::vector<ShortMessage>{{0x90, 0x3E, 0x64}}));
}

TEST(MidiInputParser, ResetEndsASystemExclusive) {
  MidiInputParser parser;
  // 0xF0 opens an exclusive that is left without its closing 0xF7.
  parser.Feed(std::vector<uint8_t>{0xF0, 0x01});
  parser.Reset();
  // Without the reset these would still be skipped as part of the exclusive.
  EXPECT_TRUE(parser.Feed(std::vector<uint8_t>{0x02, 0x03}).empty());
  // A new status byte would end an exclusive by itself, so this shows only that the parser goes on
  // working after the reset; the check above is the one that proves the reset.
  EXPECT_EQ(parser.Feed(std::vector<uint8_t>{0x90, 0x3C, 0x01}).size(), 1u);
}

// Checks KindOf and IsChannelMessage on the same rows, since both depend on the status byte and
// must agree about where channel messages end.
TEST(MessageKind, ByStatusAndVelocity) {
  struct Row {
    ShortMessage message;
    MessageKind kind;
    bool channel;
  };
  // The low four bits of a channel status are the channel and must not affect the kind, hence 0x9F
  // and 0xEF beside the plain values. 0xEF is the last channel status; from 0xF0 on the whole byte
  // decides, with real-time messages starting at 0xF8.
  for (const Row& row : {
           Row{{0x80, 0x3C, 0x40}, MessageKind::NoteOff, true},
           Row{{0x9F, 0x3C, 0x00}, MessageKind::NoteOff, true},  // velocity 0 ends the note
           Row{{0x90, 0x3C, 0x01}, MessageKind::NoteOn, true},
           Row{{0xA0, 0x3C, 0x10}, MessageKind::PolyPressure, true},
           Row{{0xB0, 0x40, 0x00}, MessageKind::ControlChange, true},
           Row{{0xC0, 0x05, 0x00}, MessageKind::ProgramChange, true},
           Row{{0xD0, 0x10, 0x00}, MessageKind::ChannelPressure, true},
           Row{{0xEF, 0x00, 0x40}, MessageKind::PitchBend, true},
           Row{{0xF1, 0x23, 0x00}, MessageKind::SystemCommon, false},
           Row{{0xF2, 0x10, 0x20}, MessageKind::SystemCommon, false},
           Row{{0xF6, 0x00, 0x00}, MessageKind::SystemCommon, false},
           Row{{0xF8, 0x00, 0x00}, MessageKind::SystemRealTime, false},
           Row{{0xFF, 0x00, 0x00}, MessageKind::SystemRealTime, false},
       }) {
    // Names the message in a failure, as all rows share the same two checks.
    SCOPED_TRACE(::testing::PrintToString(row.message));
    EXPECT_EQ(KindOf(row.message), row.kind);
    EXPECT_EQ(IsChannelMessage(row.message), row.channel);
  }
}

}  // namespace
}  // namespace kiravo
