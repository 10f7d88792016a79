// The flood of the program's input test: one seed, one stream, and every kind of damage in it.
#include "tests/support/midi_flood.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "midi/midi_input_parser.h"

namespace kiravo::test {
namespace {

// Draws events from the flood generator and checks that they repeat for a seed, contain enough of
// each kind of damage, and still yield notes and pedals once parsed. This helper builds a new
// generator per call, so equal arguments start from the same state. The last test feeds the
// endings to a parser and counts what they end.
std::vector<std::vector<uint8_t>> Events(uint64_t seed, int count) {
  MidiFlood flood(seed);
  std::vector<std::vector<uint8_t>> events;
  for (int i = 0; i < count; ++i) events.push_back(flood.Next());
  return events;
}

TEST(MidiFlood, TheSeedGivesTheStream) {
  EXPECT_EQ(Events(19, 2000), Events(19, 2000));
  EXPECT_NE(Events(19, 2000), Events(20, 2000));
}

TEST(MidiFlood, CarriesEveryKindOfDamageAndTheMessagesThatHoldNotes) {
  int stray = 0, sysEx = 0, realTime = 0, cutShort = 0, common = 0;
  int noteOns = 0, noteOffs = 0, pedals = 0;
  // One parser reads the whole stream, so state left by a damaged event carries into the next, as
  // on a real input.
  MidiInputParser parser;
  for (const std::vector<uint8_t>& event : Events(7, 10000)) {
    ASSERT_FALSE(event.empty());
    ASSERT_LE(event.size(), 64u);  // a JACK event of ordinary size
    // Each comparison adds 0 or 1, and one event may count more than once: a SysEx event with 0xF8
    // inside raises both sysEx and realTime.
    stray += event[0] < 0x80;
    sysEx += event[0] == 0xF0;
    realTime += std::any_of(event.begin(), event.end(), [](uint8_t b) { return b >= 0xF8; });
    cutShort += event.size() == 1 && event[0] >= 0x80 && event[0] < 0xF0;
    common += event[0] > 0xF0 && event[0] < 0xF8;
    for (ShortMessage message : parser.Feed(event)) {
      noteOns += KindOf(message) == MessageKind::NoteOn;
      noteOffs += KindOf(message) == MessageKind::NoteOff;
      pedals += KindOf(message) == MessageKind::ControlChange && message.data1 == 64;
    }
  }
  // More than 100 of 10000 events means each kind makes up over 1 percent or so of the stream.
  for (int count : {stray, sysEx, realTime, cutShort, common, noteOns, noteOffs, pedals}) {
    EXPECT_GT(count, 100);
  }
}

TEST(MidiFlood, TheEndingsEndEveryNoteAndPedalOnEveryChannel) {
  MidiInputParser parser;
  int noteOffs = 0, pedalsUp = 0, allNotesOff = 0;
  for (const std::vector<uint8_t>& ending : AllEndings()) {
    for (ShortMessage message : parser.Feed(ending)) {
      noteOffs += KindOf(message) == MessageKind::NoteOff;
      pedalsUp += message.status >= 0xB0 && message.status <= 0xBF && message.data1 == 64 &&
                  message.data2 == 0;
      allNotesOff += message.status >= 0xB0 && message.status <= 0xBF && message.data1 == 123;
    }
  }
  // 16 channels of 128 notes give 2048; the exact count also rules out repeats.
  EXPECT_EQ(noteOffs, 16 * 128);
  EXPECT_EQ(pedalsUp, 16);
  EXPECT_EQ(allNotesOff, 16);
}

}  // namespace
}  // namespace kiravo::test
