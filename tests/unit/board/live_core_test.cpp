// The live player's chord table against the board's computation, and the frame-timed core.
#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "board/board_display.h"
#include "board/live_chords.h"
#include "board/live_core.h"
#include "harmony/key_table.h"
#include "midi/midi_input_parser.h"

namespace kiravo {
namespace {

// The table tests compare the live player's chords with those of ComputeBoard and VoiceChord, over
// boards and notes drawn from seeded generators. The core tests push blocks of timed messages
// through a LiveCore and compare what reaches a recording sink, frame by frame. A core keeps held
// keys, pedal and pending strum notes from one block to the next, so the order of blocks within a
// test matters. The chord table is built once, on first use, and shared by all of these tests.
const LiveChordTable& Table() {
  static const LiveChordTable table;
  return table;
}

// Copies the notes out, so a temporary LiveChord can be passed and the result compared with a
// plain vector.
std::vector<int16_t> Vec(const LiveChord& chord) {
  return {chord.Notes().begin(), chord.Notes().end()};
}

// Stays within the ranges the board accepts; positions outside them have a test of their own. The
// generator is taken by reference, so each call continues the sequence, and adding or moving a
// draw changes every board after it. The channel keeps its default.
BoardValue RandomBoard(std::mt19937& random) {
  auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  BoardValue board;
  board.keyPosition = pick(12);
  board.scaleKind = static_cast<ScaleKind>(pick(ScaleKindCount));
  for (auto& variant : board.variants) variant = static_cast<FunctionVariant>(pick(8));
  for (auto& type : board.chordTypes) type = pick(12);
  for (auto& voicing : board.voicings) voicing = static_cast<Voicing>(pick(6));
  board.octave = pick(9);
  return board;
}

TEST(LiveChordTable, PlaysWhatTheBoardComputes) {
  std::mt19937 random(7);
  for (int round = 0; round < 400; ++round) {
    const BoardValue board = RandomBoard(random);
    std::vector<int16_t> previous;
    // Odd rounds supply notes for the nearest voicing to follow; even rounds leave the list empty.
    // The list is not always ascending or free of repeats: round 7 gives 57, 62, 62 and round 39
    // gives 69, 74, 62.
    if (round % 2 == 1) previous = {int16_t(50 + round % 20), int16_t(55 + round % 20), 62};
    BoardLook look;
    look.previous = previous;
    const BoardDisplay display = ComputeBoard(board, look);
    for (std::size_t slot = 0; slot < ChordPanelCount; ++slot) {
      // The table counts slots in the order of ChordPanelIds while the display has its own panel
      // order, so the id has to be translated to an index first.
      const PanelShown& shown = display.panels[*PanelIndex(ChordPanelIds[slot])];
      EXPECT_EQ(Vec(Table().Notes(board, slot, previous)), shown.notes)
          << "round " << round << " slot " << slot;
    }
  }
}

// Key 40, octave -3 and type 99 must not be used as indices into the table. The expected result is
// the chord of a default board in each slot, not silence.
TEST(LiveChordTable, OutOfRangePositionsPlayTheStartUpBoard) {
  BoardValue odd;
  odd.keyPosition = 40;
  odd.octave = -3;
  odd.chordTypes.fill(99);
  for (std::size_t slot = 0; slot < ChordPanelCount; ++slot) {
    EXPECT_EQ(Table().Notes(odd, slot, {}), Table().Notes(BoardValue{}, slot, {}));
  }
}

TEST(NearestLiveVoicing, FindsTheInversionVoiceChordFinds) {
  std::mt19937 random(3);
  for (ChordList list : {ChordList::Major, ChordList::Minor}) {
    for (int16_t type = 0; type < 12; ++type) {
      for (int octave = 0; octave < 9; ++octave) {
        // The type doubles as the key position, so the twelve types are tried on twelve different
        // roots.
        const std::vector<int16_t> root =
            ChordNotes(list, type, KeyTable[static_cast<std::size_t>(type % 12)],
                       static_cast<int16_t>(octave));
        std::vector<int16_t> previous;
        // At least one previous note is drawn, so the search always has something to be near to.
        // The notes are random over the whole MIDI range and may repeat or be out of order.
        const int size = std::uniform_int_distribution<int>(1, 8)(random);
        for (int i = 0; i < size; ++i) {
          previous.push_back(static_cast<int16_t>(std::uniform_int_distribution<int>(0, 127)(random)));
        }
        const std::vector<int16_t> expected = VoiceChord(root, Voicing::Nearest, previous, 12 * octave);
        const LiveChord nearest = NearestLiveVoicing(root, previous, 12 * octave);
        // A count of 0 means no voicing was returned, and there is nothing to compare in that
        // case.
        if (nearest.count > 0) {
          EXPECT_EQ(Vec(nearest), expected);
        }
      }
    }
  }
}

// Keeps every message with its frame, in the order sent. Send always answers true, so the core
// never meets a sink that refuses a message.
struct Recorder final : LiveSink {
  bool Send(uint32_t frame, ShortMessage message) override {
    sent.push_back({frame, message});
    return true;
  }
  std::vector<LiveEvent> sent;
};

class LiveCoreTest : public ::testing::Test {
 protected:
  LiveCoreTest() : core(Table()) {}
  // Each call records into a fresh sink and returns only what this block sent, while the core
  // carries its state on. Frames count from the start of the block.
  std::vector<LiveEvent> Block(std::vector<LiveEvent> input, uint32_t frames = 256) {
    Recorder out;
    core.Process(input, frames, out);
    return out.sent;
  }
  // The note-ons the chord of `slot` sends on the start-up board.
  std::vector<LiveEvent> Ons(std::size_t slot, uint32_t frame, uint8_t velocity,
                             const BoardValue& board = {}) {
    std::vector<LiveEvent> ons;
    // The chord is voiced with no previous notes, so this expectation fits boards whose voicing
    // does not depend on the chord before. Callers compare whole vectors, which makes the order of
    // the notes count too.
    const auto chord = Table().Notes(board, slot, {});
    for (int16_t note : chord.Notes()) {
      ons.push_back({frame, NoteOnMessage(static_cast<int16_t>(board.channel), note, velocity)});
    }
    return ons;
  }
  // Offs must be given the board that was set when the chord started, not the one set when it is
  // released.
  std::vector<LiveEvent> Offs(std::size_t slot, uint32_t frame, const BoardValue& board = {}) {
    std::vector<LiveEvent> offs;
    const auto chord = Table().Notes(board, slot, {});
    for (int16_t note : chord.Notes()) {
      offs.push_back({frame, NoteOffMessage(static_cast<int16_t>(board.channel), note)});
    }
    return offs;
  }
  LiveCore core;
};

TEST_F(LiveCoreTest, TriggerNotesPlayTheirPanelsAtTheirFrames) {
  for (std::size_t slot = 0; slot < ChordPanelCount; ++slot) {
    // Slots follow the lowest trigger upwards, one key each: key 36 plays slot 0 and key 37 slot
    // 1. The keys arrive on channel 3, yet the chord goes out on the board's channel.
    const int16_t trigger = static_cast<int16_t>(DefaultLowestTrigger + slot);
    EXPECT_EQ(Block({{17, NoteOnMessage(3, trigger, 90)}}), Ons(slot, 17, 90));
    // Sounding() is the slot plus one, which leaves 0 free to mean that no chord sounds.
    EXPECT_EQ(core.Sounding(), static_cast<int>(slot) + 1);
    const std::vector<LiveEvent> offs = Block({{5, NoteOffMessage(3, trigger, 0)}});
    EXPECT_EQ(offs, Offs(slot, 5));
    EXPECT_EQ(core.SoundingNoteCount(), 0u);
    EXPECT_EQ(core.Sounding(), 0);
  }
}

TEST_F(LiveCoreTest, AChangeWhileHeldEndsTheChordWithItsOwnNotes) {
  Block({{0, NoteOnMessage(0, 36, 100)}});
  LiveSettings settings;
  settings.board.keyPosition = 7;
  settings.board.channel = 4;
  settings.board.octave = 3;
  core.SetSettings(settings);
  // The note-offs are those of the start-up board, on its channel. Had they been worked out from
  // the new settings, the old chord would have been left sounding. Only the next press uses key 7,
  // channel 4 and octave 3.
  EXPECT_EQ(Block({{9, NoteOffMessage(0, 36, 0)}}), Offs(0, 9));
  EXPECT_EQ(Block({{1, NoteOnMessage(0, 36, 100)}}), Ons(0, 1, 100, settings.board));
}

TEST_F(LiveCoreTest, ThePedalHoldsEndingsUntilItGoesUp) {
  Block({{0, ControlChangeMessage(0, 64, 127)}, {1, NoteOnMessage(0, 36, 100)},
         {2, NoteOffMessage(0, 36, 0)}});
  EXPECT_EQ(core.SoundingNoteCount(), 3u);
  EXPECT_EQ(core.Sounding(), 1);
  // The pedal message goes out first, then the three held note-offs, all at frame 4. Below, only
  // the number of events and the first one are compared, so the order among the note-offs is left
  // open.
  std::vector<LiveEvent> expected = {{4, ControlChangeMessage(0, 64, 0)}};
  for (const LiveEvent& off : Offs(0, 4)) expected.push_back(off);
  std::vector<LiveEvent> got = Block({{4, ControlChangeMessage(0, 64, 0)}});
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_EQ(got.front(), expected.front());
  EXPECT_EQ(core.SoundingNoteCount(), 0u);
}

TEST_F(LiveCoreTest, ASharedNoteEndsWithTheLastChordHoldingIt) {
  // C major and C minor, the two tonic panels, share C and G.
  Block({{0, NoteOnMessage(0, 36, 100)}, {1, NoteOnMessage(0, 37, 100)}});
  // Key 36 sounds 60, 64, 67 and key 37 sounds 60, 63, 67. With 36 released, 60 and 67 are still
  // needed by the second chord.
  const std::vector<LiveEvent> first = Block({{0, NoteOffMessage(0, 36, 0)}});
  EXPECT_GT(core.SoundingNoteCount(), 0u);
  // Only E, which C minor lacks, ends with the first chord.
  EXPECT_EQ(first, (std::vector<LiveEvent>{{0, NoteOffMessage(0, 64)}}));
  // C and G were struck twice: they end with two note-offs each, as the window's player ends a
  // repeated note, so that a device that layered the voices ends both.
  const std::vector<LiveEvent> last = Block({{0, NoteOffMessage(0, 37, 0)}});
  EXPECT_EQ(core.SoundingNoteCount(), 0u);
  for (int16_t note : {60, 67}) {
    EXPECT_EQ(std::count(last.begin(), last.end(), LiveEvent{0, NoteOffMessage(0, note)}), 2)
        << note;
  }
  EXPECT_EQ(std::count(last.begin(), last.end(), LiveEvent{0, NoteOffMessage(0, 63)}), 1);
}

TEST_F(LiveCoreTest, PassThroughGoesOnTheBoardChannelOnlyWhenOn) {
  LiveSettings settings;
  settings.board.channel = 2;
  core.SetSettings(settings);
  // The note comes in on channel 9 and leaves on the board's channel 2. Its note-off must leave on
  // 2 as well, even after pass-through has been switched off.
  EXPECT_EQ(Block({{3, NoteOnMessage(9, 72, 80)}}), (std::vector<LiveEvent>{{3, NoteOnMessage(2, 72, 80)}}));
  settings.passThrough = false;
  core.SetSettings(settings);
  EXPECT_TRUE(Block({{0, ControlChangeMessage(0, 1, 5)}, {1, NoteOnMessage(9, 74, 80)}}).empty());
  // The note passed before still ends.
  EXPECT_EQ(Block({{6, NoteOffMessage(9, 72, 0)}}),
            (std::vector<LiveEvent>{{6, NoteOffMessage(2, 72, 0)}}));
}

TEST_F(LiveCoreTest, StrumGapsCarryAcrossBlocks) {
  LiveSettings settings;
  settings.strum = StrumStyle::Down;
  settings.strumGapFrames = 200;
  core.SetSettings(settings);
  // A down strum starts with the highest note. With a gap of 200 frames the notes fall due at 100,
  // 300 and 500; the last two lie past this block of 256 and arrive in the next one at 300 - 256 =
  // 44 and 500 - 256 = 244.
  const std::vector<LiveEvent> first = Block({{100, NoteOnMessage(0, 36, 64)}});
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], (LiveEvent{100, NoteOnMessage(0, 67, 64)}));
  EXPECT_EQ(Block({}), (std::vector<LiveEvent>{{44, NoteOnMessage(0, 64, 64)},
                                                {244, NoteOnMessage(0, 60, 64)}}));
  // Released mid-strum, the rest never starts.
  Block({{0, NoteOffMessage(0, 36, 0)}});
  // The release at frame 1 drops the notes still due at 200 and 400. The empty block after it
  // covers frames 256 to 511, where the last of them would have sounded.
  Block({{0, NoteOnMessage(0, 36, 64)}, {1, NoteOffMessage(0, 36, 0)}});
  EXPECT_TRUE(Block({}).empty());
  EXPECT_EQ(core.SoundingNoteCount(), 0u);
}

TEST_F(LiveCoreTest, AllNotesOffAndEndAllEndEverything) {
  // Leaves two kinds of note sounding: a chord whose key is already up but which the pedal holds,
  // and a melody note whose key is still down. The all-notes-off message has to end both.
  Block({{0, ControlChangeMessage(0, 64, 127)}, {0, NoteOnMessage(0, 36, 100)},
         {0, NoteOnMessage(0, 80, 100)}, {0, NoteOffMessage(0, 36, 0)}});
  Block({{0, ControlChangeMessage(0, AllNotesOffController, 0)}});
  EXPECT_EQ(core.SoundingNoteCount(), 0u);
  Block({{0, NoteOnMessage(0, 37, 100)}});
  Recorder out;
  core.EndAll(0, out);
  EXPECT_EQ(core.SoundingNoteCount(), 0u);
  // The pedal went down in the first block and no message has lifted it since. EndAll therefore
  // finishes by sending pedal up, or the receiver would go on sustaining.
  EXPECT_EQ(out.sent.back(), (LiveEvent{0, ControlChangeMessage(0, 64, 0)}));
}

// A key that goes up ends what its own note-ons started, whatever the lowest trigger became
// since: the chord it triggered, the note it passed on, or both.
struct MovedTriggerCase {
  const char* name;
  std::vector<LiveEvent> before;  // with the lowest trigger at 36
  // The lowest trigger set between the two blocks. `after` is played under this setting and may be
  // empty.
  int movedTo;
  std::vector<LiveEvent> after;
  std::vector<LiveEvent> keysUp;
};
// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const MovedTriggerCase& c, std::ostream* os) { *os << c.name; }

class LiveCoreMovedTrigger : public ::testing::TestWithParam<MovedTriggerCase> {};

TEST_P(LiveCoreMovedTrigger, EveryNoteEndsWithItsKey) {
  const MovedTriggerCase& c = GetParam();
  LiveCore core(Table());
  Recorder out;
  core.Process(c.before, 64, out);
  LiveSettings settings;
  settings.lowestTrigger = c.movedTo;
  core.SetSettings(settings);
  core.Process(c.after, 64, out);
  // Makes sure the case started something; otherwise the zero counts after the keys go up would
  // prove nothing.
  EXPECT_GT(core.SoundingNoteCount(), 0u);
  core.Process(c.keysUp, 64, out);
  EXPECT_EQ(core.SoundingNoteCount(), 0u);
  EXPECT_EQ(core.Sounding(), 0);
  // Every note-on the core sent has had its note-off.
  std::array<std::array<int, 128>, 16> open{};
  // Replays the output into one flag per channel and note. A repeated note-on leaves the flag at 1
  // and a note-off clears it, so what counts is the last event for each note.
  for (const LiveEvent& e : out.sent) {
    const MessageKind kind = KindOf(e.message);
    if (kind == MessageKind::NoteOn) open[e.message.status & 0x0F][e.message.data1] = 1;
    if (kind == MessageKind::NoteOff) open[e.message.status & 0x0F][e.message.data1] = 0;
  }
  for (const auto& channel : open) {
    for (int note : channel) EXPECT_EQ(note, 0);
  }
}

// Moving the lowest trigger changes what a held key means. Key 42 is slot 6 above 36 but slot 2
// above 40; key 36 falls out of the trigger range when it starts at 37; key 1 enters it when it
// starts at 0. The last case lifts its key with a note-on at velocity 0, which must work like a
// note-off.
const MovedTriggerCase MovedTriggerCases[] = {
    {"TriggerHeldAsTheLowestMovesUp", {{0, NoteOnMessage(0, 36, 90)}}, 37, {},
     {{0, NoteOffMessage(0, 36, 0)}}},
    {"TriggerHeldAsTheLowestMovesDown", {{0, NoteOnMessage(0, 42, 90)}}, 40, {},
     {{0, NoteOffMessage(0, 42, 0)}}},
    // A melody note that became a trigger note: its note-off is no trigger's release.
    {"PassedNoteThatBecameATrigger", {{0, NoteOnMessage(0, 1, 45)}}, 0, {},
     {{0, NoteOffMessage(0, 1, 0)}}},
    // The same key struck as a trigger, then as a melody note: one key-up ends both.
    {"TriggerThenPassedOnTheSameKey", {{0, NoteOnMessage(0, 39, 100)}}, 121,
     {{0, NoteOnMessage(0, 39, 3)}}, {{0, NoteOffMessage(0, 39, 0)}}},
    // ...and as two triggers of two panels.
    {"TwoPanelsTriggeredByOneKey", {{0, NoteOnMessage(0, 37, 100)}}, 37,
     {{0, NoteOnMessage(0, 37, 100)}}, {{0, NoteOnMessage(0, 37, 0)}}},
};

// The names become part of the test names, so each must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Cases, LiveCoreMovedTrigger, ::testing::ValuesIn(MovedTriggerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 30 ms at 48000 frames a second is 30 * 48 = 1440 frames. 500 ms would be 22050 frames at 44100,
// but 4410 is expected: the gap is capped at 100 ms. A negative gap or a rate of 0 gives no gap at
// all.
TEST(StrumGapFrames, CountsMillisecondsInFrames) {
  EXPECT_EQ(StrumGapFrames(30, 48000.0), 1440u);
  EXPECT_EQ(StrumGapFrames(500, 44100.0), 4410u);
  EXPECT_EQ(StrumGapFrames(-4, 44100.0), 0u);
  EXPECT_EQ(StrumGapFrames(10, 0.0), 0u);
}

}  // namespace
}  // namespace kiravo
