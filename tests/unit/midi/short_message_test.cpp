// The message catalogue byte for byte, the packing of a short message and wire lengths.
#include "midi/short_message.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace kiravo {
namespace {

TEST(ShortMessageCatalogue, EveryMessageOnEveryUsedChannel) {
  // Channels are counted from 0, so the loop covers 0 to 14. The status is the kind in the high
  // four bits plus the channel: a note-on for channel 14 starts with 0x9E.
  for (int16_t ch = 0; ch < 15; ++ch) {
    SCOPED_TRACE(ch);
    const uint8_t c = static_cast<uint8_t>(ch);
    // Without a velocity argument a note gets 0x7F, and the note-off carries the same value.
    EXPECT_EQ(NoteOnMessage(ch, 60), (ShortMessage{uint8_t(0x90 + c), 60, 0x7F}));
    EXPECT_EQ(NoteOffMessage(ch, 60), (ShortMessage{uint8_t(0x80 + c), 60, 0x7F}));
    EXPECT_EQ(AllSoundOffMessage(ch), (ShortMessage{uint8_t(0xB0 + c), 0x78, 0x00}));
    EXPECT_EQ(AllNotesOffMessage(ch), (ShortMessage{uint8_t(0xB0 + c), 0x7B, 0x00}));
  }
}

TEST(ShortMessageCatalogue, NoteNumbersAtBothEndsAndAChosenVelocity) {
  EXPECT_EQ(NoteOnMessage(0, 0), (ShortMessage{0x90, 0, 0x7F}));
  EXPECT_EQ(NoteOffMessage(14, 127), (ShortMessage{0x8E, 127, 0x7F}));
  EXPECT_EQ(NoteOnMessage(2, 69, 64), (ShortMessage{0x92, 69, 64}));
}

// Out-of-range values never set the high bit of a data byte or change the kind of a status byte.
TEST(ShortMessageCatalogue, OutOfRangeValuesStayWellFormed) {
  // Each argument is just too wide for its field or beyond it: 0x90 + 16 would be 0xA0, another
  // kind of message, while 128 is 0x80 and 200 is 0xC8, both with the high bit set.
  const ShortMessage wide = NoteOnMessage(16, 128, 200);
  // The test fixes the kind and the data range only; which channel or data value comes out is left
  // open.
  EXPECT_EQ(wide.status & 0xF0, 0x90);
  EXPECT_LT(wide.data1, 0x80);
  EXPECT_LT(wide.data2, 0x80);
  // -1 has every bit set, so without a mask it would spill into the kind bits.
  EXPECT_EQ(NoteOffMessage(-1, 60).status & 0xF0, 0x80);
}

struct PackedRow {
  uint32_t packed;
  ShortMessage message;
};

class ShortMessagePacking : public ::testing::TestWithParam<PackedRow> {};

TEST_P(ShortMessagePacking, StatusLowThenDataBytes) {
  const uint32_t packed = GetParam().packed;
  // Taken apart here by hand, independently of FromPacked: 0x007F3C90 gives 0x90, then 0x3C, then
  // 0x7F. Shifts bind tighter than &, so each mask applies to the shifted value.
  const std::array<uint8_t, 3> lowFirst = {static_cast<uint8_t>(packed & 0xFF),
                                           static_cast<uint8_t>(packed >> 8 & 0xFF),
                                           static_cast<uint8_t>(packed >> 16 & 0xFF)};
  EXPECT_EQ(GetParam().message.Bytes(), lowFirst);
  EXPECT_EQ(ShortMessage::FromPacked(GetParam().packed), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShortMessagePacking,
                         ::testing::Values(PackedRow{0x007F3C90, {0x90, 0x3C, 0x7F}},
                                           PackedRow{0x007F4592, {0x92, 0x45, 0x7F}},
                                           PackedRow{0x00007BBE, {0xBE, 0x7B, 0x00}},
                                           // the two raw values of the mail command
                                           PackedRow{0x00805555, {0x55, 0x55, 0x80}},
                                           PackedRow{0x00801234, {0x34, 0x12, 0x80}}),
                         [](const ::testing::TestParamInfo<PackedRow>& info) {
                           char name[16];
                           // GoogleTest wants test names that are unique and made of letters,
                           // digits or underscores. The first row becomes x7F3C90, seven
                           // characters and the end mark, which fits in the buffer.
                           std::snprintf(name, sizeof name, "x%06X",
                                         static_cast<unsigned>(info.param.packed));
                           return std::string(name);
                         });

TEST(ShortMessagePacking, TopByteIsIgnored) {
  EXPECT_EQ(ShortMessage::FromPacked(0xFF7F3C90u), (ShortMessage{0x90, 0x3C, 0x7F}));
  // Unpacking does not check the bytes: data bytes of 0xFF come through unchanged.
  EXPECT_EQ(ShortMessage::FromPacked(0x00FFFFFFu), (ShortMessage{0xFF, 0xFF, 0xFF}));
}

TEST(WireLength, ByStatusKind) {
  struct Row {
    uint8_t status;
    std::size_t length;
  };
  // The length counts the status byte itself. Values below 0x80 are data and give 0; 0xC0 and 0xD3
  // take one data byte and give 2. The system exclusive bytes 0xF0 and 0xF7 give 0, as such a
  // message has no fixed length.
  for (const Row& row :
       {Row{0x00, 0}, Row{0x55, 0}, Row{0x7F, 0}, Row{0x80, 3}, Row{0x9F, 3}, Row{0xA0, 3},
        Row{0xB5, 3}, Row{0xC0, 2}, Row{0xD3, 2}, Row{0xE0, 3}, Row{0xF0, 0}, Row{0xF1, 2},
        Row{0xF2, 3}, Row{0xF3, 2}, Row{0xF6, 1}, Row{0xF7, 0}, Row{0xF8, 1}, Row{0xFF, 1}}) {
    // The cast to int makes the stream print a number; a uint8_t would come out as a character.
    EXPECT_EQ(WireLength(row.status), row.length) << std::hex << int{row.status};
  }
}

}  // namespace
}  // namespace kiravo
