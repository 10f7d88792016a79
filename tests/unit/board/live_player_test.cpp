// Playing the start-up board (C major, octave "+5", channel "1") from digit keys, Space on a panel
// and MIDI input: what goes on the wire.
#include "board/live_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/board/board_fixture.h"
#include "tests/unit/midi/recording_port.h"
#include "tests/unit/midi/short_message_print.h"
#include "tests/unit/midi/wire.h"

namespace kiravo::testing {
namespace {

// The start-up board's chords: C major (digit 1), C minor (2), F major (3), G major (5).
const std::string CMajorOn = "90 3C 7F, 90 40 7F, 90 43 7F";
// The note-offs of a chord go out with velocity 7F whatever velocity struck it, so this one string
// also ends chords played at 5A, 50 or 21 in the tests below.
const std::string CMajorOff = "80 3C 7F, 80 40 7F, 80 43 7F";
const std::string CMinorOn = "90 3C 7F, 90 3F 7F, 90 43 7F";
const std::string GMajorOn = "90 43 7F, 90 47 7F, 90 4A 7F";

// Everything runs on one recorded port: `player` sends chords through it, and `live` uses the
// board to find the chord, the player to sound it and the port for what passes straight on. The
// members are built in this order, because `player` and `live` are given the ones above them.
class LivePlayerTest : public BoardTest {
 protected:
  // The port has to be open and the board refreshed before a test plays; a board that was never
  // refreshed has no chords to give.
  void SetUp() override {
    ASSERT_EQ(rig.Port().Open(0), MidiOpenOk);
    StartUp();
  }

  // Reading also clears the recorder, so each expectation sees just what went out since the last
  // call. A bare `sent();` in a test throws away messages that are not its subject.
  std::vector<ShortMessage> sent() {
    std::vector<ShortMessage> messages = rig.Recorder().SentMessages();
    rig.Recorder().ClearEvents();
    return messages;
  }
  // With the lowest trigger at 36 (hex 24), digit 1's panel is triggered by 24, digit 2's by 25,
  // digit 3's by 26 and digit 5's by 28.
  void input(const std::string& messages, int lowestTrigger = 36) {
    for (const ShortMessage& message : Wire(messages)) live.Input(message, lowestTrigger);
  }

  RecordingPort rig;
  ChordPlayer player{rig.Port()};
  LivePlayer live{board, player, rig.Port()};
};

TEST_F(LivePlayerTest, EachDigitKeyPlaysItsPanelUntilItGoesUpAndLeavesTheOtherKeysChord) {
  EXPECT_TRUE(live.DigitDown(1, false));
  EXPECT_TRUE(live.DigitDown(5, false));
  EXPECT_EQ(sent(), Wire(CMajorOn + ", " + GMajorOn));
  // G belongs to both chords: it sounds on until the second key goes up too.
  live.DigitUp(1, false);
  // The G (43) is held back here, not dropped: six note-ons went out, and the two 43s below bring
  // the note-offs to six as well.
  EXPECT_EQ(sent(), Wire("80 3C 7F, 80 40 7F"));
  live.DigitUp(5, false);
  EXPECT_EQ(sent(), Wire("80 43 7F, 80 43 7F, 80 47 7F, 80 4A 7F"));
  EXPECT_TRUE(player.SoundingNotes().empty());
}

TEST_F(LivePlayerTest, AHeldKeyDoesNotPlayAgainAndTheKeypadIsAKeyOfItsOwn) {
  live.DigitDown(2, false);
  // A second key-down without a key-up between them, as a keyboard's auto-repeat gives, must send
  // nothing.
  live.DigitDown(2, false);
  EXPECT_EQ(sent(), Wire(CMinorOn));
  live.DigitDown(2, true);
  EXPECT_EQ(sent(), Wire(CMinorOn));
  live.DigitUp(2, true);
  live.DigitUp(2, false);
  // `sent()` above removed the note-ons, so these six are the note-offs, three for each of the two
  // keys.
  EXPECT_EQ(rig.Recorder().SentMessages().size(), 6u);
  EXPECT_TRUE(player.SoundingNotes().empty());
}

TEST_F(LivePlayerTest, DigitsThatNameNoPanelAreNotTheBoards) {
  for (int digit : {0, 8, 9}) {
    // False tells the caller that the digit was not used. The key-up that follows must be harmless
    // all the same, since it arrives whatever key-down returned.
    EXPECT_FALSE(live.DigitDown(digit, false)) << digit;
    live.DigitUp(digit, false);
  }
  EXPECT_TRUE(sent().empty());
}

TEST_F(LivePlayerTest, ThePanelsChordFollowsTheBoardAsAPressDoes) {
  UserSelects(ids::KeyList, 7);  // G
  board.Select(ids::MidiChannel, 3);
  board.Select(ids::MidiOctave, 4);
  live.DigitDown(1, true);
  // The selections are indexes: channel 3 gives status 93, and octave 4 puts G at 4 * 12 + 7 = 55,
  // hex 37.
  EXPECT_EQ(sent(), Wire("93 37 7F, 93 3B 7F, 93 3E 7F"));
  // The key ends the notes it started, on their channel, whatever the form shows now.
  board.Select(ids::MidiChannel, 0);
  board.Select(ids::MidiOctave, 6);
  live.DigitUp(1, true);
  EXPECT_EQ(sent(), Wire("83 37 7F, 83 3B 7F, 83 3E 7F"));
}

TEST_F(LivePlayerTest, LosingTheKeyboardEndsTheKeysChordsOnly) {
  live.DigitDown(1, false);
  live.PanelKeyDown(ids::DominantLeftPanel);
  input("90 26 40");  // the trigger of F major
  sent();
  live.ReleaseKeys();
  // Both keys hold 43, so its two note-offs stand side by side once the second chord ends. F
  // major, held by a MIDI trigger, must not show up here.
  EXPECT_EQ(sent(), Wire(CMajorOff + ", 80 43 7F, 80 47 7F, 80 4A 7F"));
  input("80 26 40");
  EXPECT_EQ(sent(), Wire("80 41 7F, 80 45 7F, 80 48 7F"));
  // The key-ups that come after change nothing.
  live.DigitUp(1, false);
  live.PanelKeyUp(ids::DominantLeftPanel);
  EXPECT_TRUE(sent().empty());
}

// Space and a digit are separate holders even when they play the same panel. The chord is
// therefore struck twice, and its pitches sound until both have let go.
TEST_F(LivePlayerTest, SpaceOnAPanelHoldsItsOwnChord) {
  live.PanelKeyDown(ids::TonicMajorPanel);
  live.DigitDown(1, false);
  live.PanelKeyDown(ids::MajorScalePanel);  // a scale plays nothing
  EXPECT_EQ(sent(), Wire(CMajorOn + ", " + CMajorOn));
  live.PanelKeyUp(ids::TonicMajorPanel);
  EXPECT_TRUE(sent().empty());  // the digit still holds every pitch
  live.DigitUp(1, false);
  EXPECT_EQ(sent(), Wire(CMajorOff + ", " + CMajorOff));
}

// One row of the table: a stream played in one go from a fresh start-up board, and the complete
// output expected for it.
struct InputStream {
  std::string name;
  std::string in;
  int lowestTrigger;
  std::string out;
};

void PrintTo(const InputStream& c, std::ostream* out) { *out << c.name; }

// Row format: what it shows, the messages in, the lowest trigger, the messages out.
const InputStream InputStreams[] = {
    {"a trigger plays at its velocity on the board's channel, its note-off ends it",
     "95 24 5A, 85 24 40", 36,
     "90 3C 5A, 90 40 5A, 90 43 5A, " + CMajorOff},
    {"a note-on with velocity 0 ends a trigger", "90 26 50, 90 26 00", 36,
     "90 41 50, 90 45 50, 90 48 50, 80 41 7F, 80 45 7F, 80 48 7F"},
    {"a repeated trigger starts its chord afresh", "90 24 40, 91 24 70", 36,
     "90 3C 40, 90 40 40, 90 43 40, " + CMajorOff + ", 90 3C 70, 90 40 70, 90 43 70"},
    {"two triggers, each ends its own", "90 24 64, 90 28 64, 80 24 00, 80 28 00", 36,
     "90 3C 64, 90 40 64, 90 43 64, 90 43 64, 90 47 64, 90 4A 64, 80 3C 7F, 80 40 7F, "
     "80 43 7F, 80 43 7F, 80 47 7F, 80 4A 7F"},
    {"the pedal holds the chord's end and goes on to the output",
     "B3 40 7F, 90 24 64, 80 24 00, B3 40 00", 36,
     "B0 40 7F, 90 3C 64, 90 40 64, 90 43 64, B0 40 00, " + CMajorOff},
    {"a pedal below 64 ends nothing that is held", "90 24 64, B0 40 3F", 36,
     "90 3C 64, 90 40 64, 90 43 64, B0 40 3F"},
    {"a moved lowest trigger", "90 3C 20, 90 24 20, 80 3C 00", 60,
     "90 3C 20, 90 40 20, 90 43 20, 90 24 20, " + CMajorOff},
    {"melody notes pass on the board's channel as they are", "99 48 50, 89 48 33, 9A 4A 10, 9A 4A 00",
     36, "90 48 50, 80 48 33, 90 4A 10, 90 4A 00"},
    {"other channel messages pass on the board's channel",
     "E9 00 40, C5 07, B5 07 64, D2 30, A9 48 20, B0 7B 00", 36,
     "E0 00 40, C0 07 00, B0 07 64, D0 30 00, A0 48 20, B0 7B 00"},
    {"a note-off of a note Kiravo never passed on still goes out", "80 50 40", 36, "80 50 40"},
    {"a melody note on a chord's pitch ends with the chord", "90 24 64, 91 40 50, 81 40 00, 80 24 00",
     36, "90 3C 64, 90 40 64, 90 43 64, 90 40 50, 80 3C 7F, 80 40 7F, 80 43 7F, 80 40 00"},
    {"system messages are not passed on", "F8, FA, F2 10 20, FF", 36, ""},
};

class InputStreamTest : public LivePlayerTest, public ::testing::WithParamInterface<InputStream> {
};

// The whole stream goes in before the output is read, so the order across messages is checked too.
// In the pedal row the trigger's note-off sends nothing; B3 40 00 first goes out as B0 40 00, and
// only then do the chord's three note-offs follow. A message with one data byte is expected with a
// zero for the second: C5 07 leaves as C0 07 00.
TEST_P(InputStreamTest, Plays) {
  const InputStream& c = GetParam();
  input(c.in, c.lowestTrigger);
  EXPECT_EQ(sent(), Wire(c.out));
}

INSTANTIATE_TEST_SUITE_P(Input, InputStreamTest, ::testing::ValuesIn(InputStreams));

// A key that goes up ends what its own note-ons started, whatever the lowest trigger became since.
struct MovedTrigger {
  std::string name;
  std::string before;  // with the lowest trigger at 36
  // Moving the lowest trigger changes what a key means while it is down: key 25 (37) is digit 2's
  // trigger at 36 but digit 1's at 37.
  int movedTo;
  std::string after;
  std::string out;
};

void PrintTo(const MovedTrigger& c, std::ostream* out) { *out << c.name; }

// In the last row a single note-off ends two chords, C minor (3C 3F 43) and C major (3C 40 43). C
// major lets go first, and only its 40 can end at once, because C minor still holds 3C and 43.
// When C minor goes too, the shared pitches get both their note-offs, which makes six for the six
// note-ons.
const MovedTrigger MovedTriggers[] = {
    {"a trigger held while the lowest trigger moves up", "90 24 64", 60, "80 24 00",
     "90 3C 64, 90 40 64, 90 43 64, " + CMajorOff},
    {"a melody note that became a trigger note", "90 3C 50", 60, "80 3C 00", "90 3C 50, 80 3C 00"},
    {"one key struck as a trigger, then as a melody note", "90 24 64", 60, "90 24 30, 80 24 00",
     "90 3C 64, 90 40 64, 90 43 64, 90 24 30, " + CMajorOff + ", 80 24 00"},
    {"one key triggering two panels", "90 25 64", 37, "90 25 64, 80 25 00",
     "90 3C 64, 90 3F 64, 90 43 64, 90 3C 64, 90 40 64, 90 43 64, "
     "80 40 7F, 80 3C 7F, 80 3F 7F, 80 43 7F, 80 3C 7F, 80 43 7F"},
};

class MovedTriggerTest : public LivePlayerTest, public ::testing::WithParamInterface<MovedTrigger> {
};

// The output is compared over both halves, and the player is then asked as well, so a chord it
// still counts as sounding fails the test. The rows trigger no panels but those of digits 1 and 2.
TEST_P(MovedTriggerTest, EveryNoteEndsWithItsKey) {
  const MovedTrigger& c = GetParam();
  input(c.before, 36);
  input(c.after, c.movedTo);
  EXPECT_EQ(sent(), Wire(c.out));
  EXPECT_FALSE(player.Sounds({PlaySource::TriggerNote, 1}));
  EXPECT_FALSE(player.Sounds({PlaySource::TriggerNote, 2}));
}

INSTANTIATE_TEST_SUITE_P(Input, MovedTriggerTest, ::testing::ValuesIn(MovedTriggers));

TEST_F(LivePlayerTest, APassedOnNoteEndsOnTheChannelItBeganOn) {
  input("90 48 50");
  board.Select(ids::MidiChannel, 6);
  // The note-off must go out on channel 0, where 48 was started; on channel 6 it would leave that
  // note hanging. The new note 49 already takes the board's new channel, hence 96.
  input("80 48 40, 90 49 50");
  EXPECT_EQ(sent(), Wire("90 48 50, 80 48 40, 96 49 50"));
}

TEST_F(LivePlayerTest, ThePointersReleaseEndsTriggerChordsButNotTheMelodyUnderThePlayersFingers) {
  input("90 24 64, 90 30 50");
  sent();
  // `ReleaseAll` reaches the chords the player holds. The melody note 30 was passed on to the port
  // by `live`, so it goes on until its own key comes up.
  player.ReleaseAll();
  EXPECT_EQ(sent(), Wire("80 3C 7F, 80 40 7F, 80 43 7F"));
  input("80 24 00, 80 30 00");
  // The late note-off of trigger 24 finds its chord already ended and sends nothing, while 30 ends
  // with the velocity its key-up brought.
  EXPECT_EQ(sent(), Wire("80 30 00"));
}

TEST_F(LivePlayerTest, BeforeTheFirstRefreshATriggerPlaysNothingButTheMelodyPasses) {
  FakeForm fresh;
  KeyHistory freshHistory;
  ChordBoard unrefreshed(fresh, freshHistory);
  // The selections are made but the board is not refreshed, so it has no chords yet. Channel and
  // octave are set by hand on this second form, which the fixture's `StartUp` does not touch.
  unrefreshed.InitialSelections();
  fresh.Select(ids::MidiChannel, 0);
  fresh.Select(ids::MidiOctave, 5);
  LivePlayer early(unrefreshed, player, rig.Port());
  early.Input({0x90, 36, 100}, 36);
  early.Input({0x90, 60, 100}, 36);
  EXPECT_FALSE(early.DigitDown(0, false));
  // The digit still counts as used because it names a panel, even though nothing can sound.
  // Trigger note 36 is likewise swallowed and not passed on as melody, which leaves note 60 as the
  // only output.
  EXPECT_TRUE(early.DigitDown(1, false));
  EXPECT_EQ(sent(), Wire("90 3C 64"));
}

// The press velocity is that of digit keys and Space; trigger notes keep their own; the velocity
// is taken into 1..127.
TEST_F(LivePlayerTest, DigitsAndSpacePlayAtThePressVelocity) {
  live.SetPressVelocity(80);
  live.DigitDown(1, false);
  EXPECT_EQ(sent(), Wire("90 3C 50, 90 40 50, 90 43 50"));
  live.DigitUp(1, false);
  // The press velocity of 80 (hex 50) applies to the note-ons; the note-offs keep 7F.
  EXPECT_EQ(sent(), Wire(CMajorOff));
  live.PanelKeyDown(ids::TonicMinorPanel);
  EXPECT_EQ(sent(), Wire("90 3C 50, 90 3F 50, 90 43 50"));
  live.PanelKeyUp(ids::TonicMinorPanel);
  sent();
  input("90 24 21");  // the trigger of digit 1 at velocity 33
  EXPECT_EQ(sent(), Wire("90 3C 21, 90 40 21, 90 43 21"));
  input("80 24 00");
  sent();
  // The lower bound matters because MIDI reads a note-on with velocity 0 as a note-off: a press at
  // 0 would be silent, so 0 and -5 both become 1. At the top, 200 becomes 127, the largest data
  // byte.
  for (auto [chosen, used] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {127, 127}, {200, 127}}) {
    live.SetPressVelocity(chosen);
    EXPECT_EQ(live.PressVelocity(), used) << chosen;
  }
}

}  // namespace
}  // namespace kiravo::testing
