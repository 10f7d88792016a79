// The chord player through a recording port: note numbers, the sounding list and release.
#include "midi/chord_player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "harmony/chord_catalogue.h"
#include "harmony/key_table.h"
#include "harmony/note_letters.h"
#include "harmony/scales.h"
#include "tests/support/play_chord.h"
#include "tests/unit/midi/recording_port.h"

namespace kiravo {
namespace {

// Plays chords through PlayChordOn or single notes through NoteOn, then compares two records: the
// messages that reached the recording port and the player's own list of sounding notes. Both
// matter, since the list decides what ReleaseAll switches off later. The port must be open before
// a note can be sent, and ClearEvents between steps leaves just the messages of the step under
// test. Lists are given as scale-kind selectors, of which 0 means major and 1 to 4 mean minor.
constexpr int16_t Major = 0;
constexpr int16_t Minor = 1;

// Dereferences the lookup unchecked, so root has to be one of the twelve letters in the key table.
const KeyRecord& Key(char root) { return *FindKeyByRoot(root); }

// Finds a chord type by its readable name, so the rows below don't depend on catalogue positions.
int16_t TypeIndex(int16_t list, std::string_view name) {
  const ChordList chords = list == Major ? ChordList::Major : ChordList::Minor;
  for (std::size_t i = 0; i < ChordTypeCountOf(chords); ++i) {
    std::string_view field(FindChordType(chords, static_cast<int16_t>(i))->name);
    // Catalogue names may be padded with spaces at the end; the padding is cut before comparing. A
    // field of spaces only becomes empty, because npos + 1 is 0.
    field = field.substr(0, field.find_last_not_of(' ') + 1);
    if (field == name) return static_cast<int16_t>(i);
  }
  // Marks the test as failed but lets it run on, so a valid index still has to be returned.
  ADD_FAILURE() << "no chord type " << name;
  return 0;
}

// The channel goes into the low four bits of the status byte, so channel 2 gives 0x92; it must
// stay within 0 to 15 or it would change the message type.
std::vector<ShortMessage> NoteOns(uint8_t channel, std::vector<uint8_t> notes) {
  std::vector<ShortMessage> messages;
  for (uint8_t note : notes) messages.push_back({uint8_t(0x90 + channel), note, 0x7F});
  return messages;
}

// Note-offs carry velocity 0x7F too, so a release with any other velocity byte fails the
// comparison.
std::vector<ShortMessage> NoteOffs(uint8_t channel, std::vector<uint8_t> notes) {
  std::vector<ShortMessage> messages;
  for (uint8_t note : notes) messages.push_back({uint8_t(0x80 + channel), note, 0x7F});
  return messages;
}

// Keeps the order of the list and its repeats, which the tests rely on.
std::vector<int16_t> SoundingNumbers(const ChordPlayer& player) {
  std::vector<int16_t> notes;
  for (const SoundingNote& entry : player.SoundingNotes()) notes.push_back(entry.note);
  return notes;
}

class ChordPlayerTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running on a port that did not open.
  void SetUp() override { ASSERT_EQ(rig_.Port().Open(0), MidiOpenOk); }

  MidiOutPort& port() { return rig_.Port(); }
  RecordingBackend& recorder() { return rig_.Recorder(); }
  // Everything recorded since the last ClearEvents; reading it does not clear it.
  std::vector<ShortMessage> sent() { return rig_.Recorder().SentMessages(); }

  // Has to stand before player_, which is built on its port: members are constructed in this order
  // and destroyed in reverse, so the player goes first.
  RecordingPort rig_;
  ChordPlayer player_{rig_.Port()};
};

// notes holds the bytes expected on the wire, so a tone that fits no data byte is left out of the
// row.
struct ChordRow {
  char root;
  int16_t list;
  const char* type;
  int16_t channel;
  int16_t octave;
  std::vector<uint8_t> notes;
};

class PlayChordExamples : public ChordPlayerTest, public ::testing::WithParamInterface<ChordRow> {};

TEST_P(PlayChordExamples, SendsTheNoteOnsInStepOrderAndRemembersThem) {
  const ChordRow& row = GetParam();
  PlayChordOn(player_, row.list, TypeIndex(row.list, row.type), Key(row.root), port().Handle(),
              row.channel, row.octave);
  EXPECT_EQ(sent(), NoteOns(static_cast<uint8_t>(row.channel), row.notes));
  ASSERT_EQ(player_.SoundingNotes().size(), row.notes.size());
  for (std::size_t i = 0; i < row.notes.size(); ++i) {
    const SoundingNote& entry = player_.SoundingNotes()[i];
    EXPECT_EQ(entry.note, row.notes[i]);
    EXPECT_EQ(entry.channel, row.channel);
    EXPECT_EQ(entry.port, port().Handle());
  }
}

// Octave n puts c at 12 * n: a at octave 5 is 60 + 9 = 69. A at octave 8 is 106, and its top tone
// 127 is the largest number a data byte can hold. Channel 14 with octave 0 covers note 0, which
// must still be sent.
INSTANTIATE_TEST_SUITE_P(
    Chords, PlayChordExamples,
    ::testing::Values(ChordRow{'c', Major, "dur", 0, 5, {60, 64, 67}},
                      ChordRow{'a', Minor, "moll", 2, 5, {69, 72, 76}},
                      ChordRow{'c', Minor, "m6/9", 0, 5, {60, 63, 67, 69, 74}},
                      ChordRow{'c', Minor, "m7", 0, 5, {60, 63, 67, 70}},
                      ChordRow{'c', Major, "dur", 14, 0, {0, 4, 7}},
                      ChordRow{'A', Major, "maj7/13", 0, 8, {106, 110, 113, 117, 127}},
                      // 128 fits no data byte: that note stays out, the rest sounds
                      ChordRow{'b', Major, "maj7/13", 0, 8, {107, 111, 114, 118}},
                      ChordRow{'b', Major, "maj7/9/13", 0, 8, {107, 111, 114, 118, 121}}));

TEST_F(ChordPlayerTest, EveryListSelectorFromOneToFourIsTheMinorList) {
  for (int16_t list = 1; list <= 4; ++list) {
    PlayChordOn(player_, list, 0, Key('c'), port().Handle(), 0, 5);
  }
  // Nothing is released between the calls, so the list grows by one C minor triad for each
  // selector.
  EXPECT_EQ(SoundingNumbers(player_),
            (std::vector<int16_t>{60, 63, 67, 60, 63, 67, 60, 63, 67, 60, 63, 67}));
}

TEST_F(ChordPlayerTest, ListSelectorsAndTypesOutsideTheCataloguePlayNothing) {
  // -1 and 5 are the nearest selectors outside 0 to 4; the two calls after them do the same for
  // the chord type.
  PlayChordOn(player_, -1, 0, Key('c'), port().Handle(), 0, 5);
  PlayChordOn(player_, 5, 0, Key('c'), port().Handle(), 0, 5);
  PlayChordOn(player_, 0, static_cast<int16_t>(MajorChordTypeCount), Key('c'), port().Handle(), 0,
              5);
  PlayChordOn(player_, 0, -1, Key('c'), port().Handle(), 0, 5);
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(player_.SoundingNotes().empty());
}

TEST_F(ChordPlayerTest, TwoChordsThenOneReleaseSwitchesOffBothFirstPlayedFirst) {
  PlayChordOn(player_, Major, 0, Key('c'), port().Handle(), 0, 5);
  PlayChordOn(player_, Minor, 0, Key('a'), port().Handle(), 0, 4);  // 57 60 64: shares 60 and 64
  recorder().ClearEvents();
  player_.ReleaseAll();
  // 60 and 64 were switched on twice, so each gets two note-offs, one at its place in either
  // chord.
  EXPECT_EQ(sent(), NoteOffs(0, {60, 64, 67, 57, 60, 64}));
  EXPECT_TRUE(player_.SoundingNotes().empty());
  player_.ReleaseAll();
  // The count is still that of the first release, as the events were not cleared: the second one
  // added nothing.
  EXPECT_EQ(sent().size(), 6u);
}

TEST_F(ChordPlayerTest, NoteOffsGoOnTheChannelOfTheirNoteOn) {
  PlayChordOn(player_, Major, 0, Key('c'), port().Handle(), 3, 5);
  // A single note on another channel than the chord, so a release that used one channel for the
  // whole list would fail.
  player_.NoteOn(port().Handle(), 0, 85);
  recorder().ClearEvents();
  player_.ReleaseAll();
  std::vector<ShortMessage> expected = NoteOffs(3, {60, 64, 67});
  expected.push_back({0x80, 85, 0x7F});
  EXPECT_EQ(sent(), expected);
}

TEST_F(ChordPlayerTest, ReleaseOfAnEmptyListSendsNothing) {
  player_.ReleaseAll();
  EXPECT_TRUE(sent().empty());
}

TEST_F(ChordPlayerTest, SweepLeavesTheListAndTheLaterReleaseStillSendsItsNoteOffs) {
  PlayChordOn(player_, Major, 0, Key('c'), port().Handle(), 0, 5);
  port().AllOffSweep();
  // The sweep silences the device without telling the player, so the three entries are still
  // there.
  EXPECT_EQ(player_.SoundingNotes().size(), 3u);
  // Also drops the sweep's own messages, which would otherwise stand before the note-offs.
  recorder().ClearEvents();
  player_.ReleaseAll();
  EXPECT_EQ(sent(), NoteOffs(0, {60, 64, 67}));
}

TEST_F(ChordPlayerTest, OnAClosedPortNotesAreRememberedWithoutPortAndSendNothing) {
  port().Close();
  recorder().ClearEvents();
  PlayChordOn(player_, Major, 0, Key('c'), port().Handle(), 0, 5);
  ASSERT_EQ(player_.SoundingNotes().size(), 3u);
  // Without a port in the entry, a later release has nowhere to send the note-off.
  for (const SoundingNote& entry : player_.SoundingNotes()) EXPECT_EQ(entry.port, NoMidiHandle);
  // Opening a port again must not bring the old entries to life: the release empties the list, yet
  // sends nothing for notes that this port never got.
  ASSERT_EQ(port().Open(0), MidiOpenOk);
  recorder().ClearEvents();
  player_.ReleaseAll();
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(player_.SoundingNotes().empty());
}

// A device that closes gets the note-offs of what it still sounds before its reset; the new one
// gets none of them.
TEST(ChordPlayerDeviceChange, TheOldDeviceEndsItsNotesBeforeItClosesAndNoOtherDeviceGetsThem) {
  RecordingPort rig({{"A", "B"}});
  rig.Port().ListDevices();
  ChordPlayer player(rig.Port());
  ASSERT_EQ(rig.Port().Open(0), MidiOpenOk);
  PlayChordOn(player, Major, 0, Key('c'), rig.Port().Handle(), 2, 5);
  // Opening the second device closes the first, and that alone empties the list; ReleaseAll is not
  // called here.
  ASSERT_EQ(rig.Port().Open(1), MidiOpenOk);
  EXPECT_TRUE(player.SoundingNotes().empty());
  const std::vector<RecordingBackend::Event>& events = rig.Recorder().Events();
  // Guards the indices below: with fewer than three events, size() - 3 would wrap round to a huge
  // number.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[events.size() - 3].action, RecordingBackend::Action::Reset);
  EXPECT_EQ(events[events.size() - 2].action, RecordingBackend::Action::Close);
  PlayChordOn(player, Major, 0, Key('d'), rig.Port().Handle(), 0, 5);
  player.ReleaseAll();
  std::vector<ShortMessage> onA = NoteOns(2, {60, 64, 67});
  for (const ShortMessage& off : NoteOffs(2, {60, 64, 67})) onA.push_back(off);
  // The note-offs for A are still on channel 2, where the chord was played, and none of the later
  // D major chord reaches it.
  EXPECT_EQ(rig.Recorder().SentMessagesTo("A"), onA);
  std::vector<ShortMessage> onB = NoteOns(0, {62, 66, 69});
  for (const ShortMessage& off : NoteOffs(0, {62, 66, 69})) onB.push_back(off);
  EXPECT_EQ(rig.Recorder().SentMessagesTo("B"), onB);
  EXPECT_TRUE(player.SoundingNotes().empty());
}

TEST_F(ChordPlayerTest, NoteOnKeepsDuplicatesAndSkipsNumbersThatFitNoDataByte) {
  player_.NoteOn(port().Handle(), 0, 60);
  player_.NoteOn(port().Handle(), 0, 60);
  // This note and the two after it are refused for different reasons: above 127, below 0, and a
  // channel past 15. None is sent or remembered.
  player_.NoteOn(port().Handle(), 0, 128);
  player_.NoteOn(port().Handle(), 0, -1);
  player_.NoteOn(port().Handle(), 16, 61);
  EXPECT_EQ(SoundingNumbers(player_), (std::vector<int16_t>{60, 60}));
  EXPECT_EQ(sent(), NoteOns(0, {60, 60}));
}

// On every key, every chord type of both lists sounds the letters the chord is spelled with.
class ChordNotesOnEveryKey : public ::testing::TestWithParam<int> {};

TEST_P(ChordNotesOnEveryKey, PitchClassesMatchTheSpelling) {
  const KeyRecord& key = KeyTable[static_cast<std::size_t>(GetParam())];
  for (int16_t list : {Major, Minor}) {
    const auto count = static_cast<int16_t>(ChordTypeCountOf(ChordListOf(*ScaleKindAt(list))));
    for (int16_t type = 0; type < count; ++type) {
      // A new port and player for every chord, so the list holds the notes of this chord alone.
      RecordingPort rig;
      ASSERT_EQ(rig.Port().Open(0), MidiOpenOk);
      ChordPlayer player(rig.Port());
      // Octave 4 puts the roots at 48 to 59, well below 127, where tones would be left out and the
      // letters would no longer match.
      PlayChordOn(player, list, type, key, rig.Port().Handle(), 0, 4);
      std::string letters;
      // The remainder drops the octave, so a ninth gives the same letter as the second.
      for (int16_t note : SoundingNumbers(player)) letters += NoteLetters[note % 12];
      EXPECT_EQ(letters, SpellChord(ChordListOf(*ScaleKindAt(list)), type, key))
          << key.root << " list " << list << " type " << type;
      // front() on an empty list is undefined, so the test stops here first.
      ASSERT_FALSE(player.SoundingNotes().empty());
      EXPECT_EQ(player.SoundingNotes().front().note, 48 + KeyIndexOf(key.root));
    }
  }
}

// The end of the range is excluded, which gives the table indices 0 to 11.
INSTANTIATE_TEST_SUITE_P(Keys, ChordNotesOnEveryKey, ::testing::Range(0, 12));

}  // namespace
}  // namespace kiravo
