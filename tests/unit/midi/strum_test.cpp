// Strum order and timing on an injected clock, and a strummed press through the chord player.
#include "midi/strum.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "harmony/chord_catalogue.h"
#include "harmony/key_table.h"
#include "midi/chord_player.h"
#include "tests/unit/midi/recording_port.h"

namespace kiravo {
namespace {

using std::chrono::milliseconds;
using Notes = std::vector<int16_t>;
// The clock's epoch. No real time is read here, so the tests neither wait nor depend on the
// machine's speed.
const Strum::Clock::time_point Start{};  // the injected clock's press time

Strum::Clock::time_point At(int ms) { return Start + milliseconds(ms); }

// (time in ms after the press, note) for every note-on, stepping from one due time to the next.
std::vector<std::pair<int, int16_t>> Schedule(Strum strum) {
  std::vector<std::pair<int, int16_t>> schedule;
  // Asking at exactly the due time must hand out at least one note; otherwise the same due time
  // would come back and the loop would not end.
  while (const auto due = strum.NextDue()) {
    const int ms = static_cast<int>(std::chrono::duration_cast<milliseconds>(*due - Start).count());
    for (int16_t note : strum.TakeDue(*due)) schedule.emplace_back(ms, note);
  }
  return schedule;
}

TEST(Strum, OrderAndTimesOfEveryStyle) {
  struct Case {
    const char* what;
    std::vector<int16_t> notes;
    StrumStyle style;
    int gapMs;
    std::vector<std::pair<int, int16_t>> schedule;
  };
  // Up sorts {64, 60, 67} to 60, 64, 67 and starts them at 0, 30 and 60 ms. Together ignores both
  // the gap and the pitch order. Gaps are held between 0 and 100 ms, so 250 acts as 100 and -10 as
  // 0.
  const std::vector<Case> cases = {
      {"zusammen: all at once, in the chord's order",
       {60, 67, 64},
       StrumStyle::Together,
       30,
       {{0, 60}, {0, 67}, {0, 64}}},
      {"aufwärts: lowest first", {64, 60, 67}, StrumStyle::Up, 30, {{0, 60}, {30, 64}, {60, 67}}},
      {"abwärts: highest first", {64, 60, 67}, StrumStyle::Down, 30, {{0, 67}, {30, 64}, {60, 60}}},
      {"no gap", {60, 64, 67}, StrumStyle::Up, 0, {{0, 60}, {0, 64}, {0, 67}}},
      {"the longest gap", {60, 64}, StrumStyle::Up, 100, {{0, 60}, {100, 64}}},
      {"a gap above 100 ms is 100 ms", {60, 64}, StrumStyle::Down, 250, {{0, 64}, {100, 60}}},
      {"a negative gap is none", {60, 64}, StrumStyle::Up, -10, {{0, 60}, {0, 64}}},
      {"one note", {72}, StrumStyle::Down, 30, {{0, 72}}},
      {"no notes", {}, StrumStyle::Up, 30, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Schedule(Strum(c.notes, c.style, milliseconds(c.gapMs), Start)), c.schedule)
        << c.what;
  }
}

TEST(Strum, TakeDueHandsOutEachNoteOnceWhenItsTimeHasCome) {
  // The default gap has to be 30 ms: the second note is not out at 29, and NextDue names 30.
  Strum strum(Notes{60, 64, 67}, StrumStyle::Up, DefaultStrumGap, Start);
  EXPECT_EQ(strum.TakeDue(At(-1)), Notes{});
  EXPECT_EQ(strum.TakeDue(At(0)), Notes{60});
  // Asking again at the same time gives nothing, so a repeated tick cannot strike a note twice.
  EXPECT_EQ(strum.TakeDue(At(0)), Notes{});
  EXPECT_EQ(strum.TakeDue(At(29)), Notes{});
  EXPECT_EQ(strum.NextDue(), At(30));
  // A late tick starts everything whose time has passed, in order.
  EXPECT_EQ(strum.TakeDue(At(500)), (Notes{64, 67}));
  EXPECT_TRUE(strum.Finished());
  EXPECT_EQ(strum.NextDue(), std::nullopt);
}

TEST(Strum, ReleaseStartsNoMoreNotes) {
  Strum strum(Notes{60, 64, 67}, StrumStyle::Down, DefaultStrumGap, Start);
  // At 35 ms the notes due at 0 and 30 have come; 60 is still waiting for 60 ms when the release
  // drops it.
  EXPECT_EQ(strum.TakeDue(At(35)), (Notes{67, 64}));
  strum.Release();
  EXPECT_TRUE(strum.Finished());
  EXPECT_EQ(strum.NextDue(), std::nullopt);
  EXPECT_EQ(strum.TakeDue(At(1000)), Notes{});
}

std::vector<ShortMessage> Messages(uint8_t status, std::vector<uint8_t> notes) {
  std::vector<ShortMessage> messages;
  // The velocity 0x7F serves for note-ons and note-offs alike, as both carry it by default.
  for (uint8_t note : notes) messages.push_back({status, note, 0x7F});
  return messages;
}

class StrummedPress : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running on a closed port.
  void SetUp() override { ASSERT_EQ(rig_.Port().Open(0), MidiOpenOk); }

  // What the press loop does on each tick of the clock.
  void Tick(Strum& strum, int ms, int16_t channel = 2) {
    // The strum only decides which notes are due; the player sends them and remembers them as
    // sounding, which is how ReleaseAll can end them later.
    for (int16_t note : strum.TakeDue(At(ms))) player_.NoteOn(rig_.Port().Handle(), channel, note);
  }
  void ReleaseAt(Strum& strum) {
    // Both steps are needed: the player ends what already sounds, and the strum gives up the notes
    // it still holds.
    player_.ReleaseAll();
    strum.Release();
  }
  std::vector<ShortMessage> sent() { return rig_.Recorder().SentMessages(); }

  RecordingPort rig_;
  // Built from rig_'s port, so rig_ must be declared first; it is then also destroyed last.
  ChordPlayer player_{rig_.Port()};
};

// A release during the strum ends the notes already started, at once, and starts no more.
TEST_F(StrummedPress, ReleaseDuringTheStrum) {
  Strum strum(Notes{60, 64, 67}, StrumStyle::Up, DefaultStrumGap, Start);
  Tick(strum, 0);
  EXPECT_EQ(sent(), Messages(0x92, {60}));
  Tick(strum, 30);
  ReleaseAt(strum);
  // Note 67 would have been due at 60 ms. Neither this tick nor the next may send it.
  Tick(strum, 60);
  Tick(strum, 90);
  // Channel index 2 gives the status bytes 0x92 and 0x82. The note-offs follow in the order the
  // notes were started.
  std::vector<ShortMessage> expected = Messages(0x92, {60, 64});
  for (const ShortMessage& off : Messages(0x82, {60, 64})) expected.push_back(off);
  EXPECT_EQ(sent(), expected);
  EXPECT_TRUE(player_.SoundingNotes().empty());
}

// Zusammen sends the very bytes of playing the chord at once.
TEST_F(StrummedPress, TogetherIsTheChordPlayedAtOnce) {
  const std::vector<int16_t> cMaj7 = ChordNotes(ChordList::Major, 6, *FindKeyByRoot('c'), 5);
  // No strum is set on this player, so the whole chord goes out within the call.
  player_.PlayChord(rig_.Port().Handle(), 2, cMaj7);
  player_.ReleaseAll();
  const std::vector<ShortMessage> atOnce = sent();
  // Without clearing, the second list would hold the bytes of both rounds.
  rig_.Recorder().ClearEvents();

  Strum strum(cMaj7, StrumStyle::Together, DefaultStrumGap, Start);
  Tick(strum, 0);
  EXPECT_TRUE(strum.Finished());
  ReleaseAt(strum);
  EXPECT_EQ(sent(), atOnce);
}

// The chord player strums its chords itself, on a clock the test moves.
class StrummingPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rig_.Port().Open(0), MidiOpenOk);
    // The player reads now_ through this function, so moving that field moves its time. It has to
    // be in place before the first chord, whose start time comes from it.
    player_.SetClock([this] { return now_; });
    player_.SetChangeHandler([this] { ++changes_; });
  }

  void Play(Notes notes, ChordOwner owner = {}, int16_t channel = 0) {
    player_.PlayChord(rig_.Port().Handle(), channel, notes, FullVelocity, owner);
  }
  // Inside this class the name hides the free function At, which the tests therefore call as
  // ::kiravo::At.
  void At(int ms) {
    now_ = Start + milliseconds(ms);
    // Moving the clock alone sends nothing; the tick makes the player look at it.
    player_.StrumTick();
  }
  // Empties the recorder as well, so each check sees only what was sent since the last one.
  std::vector<ShortMessage> TakeSent() {
    std::vector<ShortMessage> sent = rig_.Recorder().SentMessages();
    rig_.Recorder().ClearEvents();
    return sent;
  }

  RecordingPort rig_;
  ChordPlayer player_{rig_.Port()};
  Strum::Clock::time_point now_ = Start;
  int changes_ = 0;
};

TEST_F(StrummingPlayer, StrikesEachNoteWhenItsTimeComes) {
  player_.SetStrum(StrumStyle::Up, milliseconds(30));
  Play({64, 60, 67});
  // The first note is struck by PlayChord itself, without a tick.
  EXPECT_EQ(TakeSent(), Messages(0x90, {60}));
  EXPECT_EQ(player_.NextStrumDue(), ::kiravo::At(30));
  At(29);
  EXPECT_EQ(TakeSent(), Messages(0x90, {}));
  At(30);
  EXPECT_EQ(TakeSent(), Messages(0x90, {64}));
  At(200);  // a late tick starts what is due
  EXPECT_EQ(TakeSent(), Messages(0x90, {67}));
  EXPECT_EQ(player_.NextStrumDue(), std::nullopt);
  player_.ReleaseAll();
  EXPECT_EQ(TakeSent(), Messages(0x80, {60, 64, 67}));
}

// A key's release ends its own chord and its strum; the other key's strum goes on.
TEST_F(StrummingPlayer, AReleaseEndsWhatStartedAndStartsNoMoreOfThatChord) {
  const ChordOwner first{PlaySource::DigitKey, 1};
  const ChordOwner second{PlaySource::DigitKey, 2};
  player_.SetStrum(StrumStyle::Down, milliseconds(100));
  // Downwards with a gap of 100, this chord is due as 67 at 0, 64 at 100 and 60 at 200 ms. The
  // second one starts at 50 and is due as 72 at 50, 69 at 150 and 65 at 250.
  Play({60, 64, 67}, first);
  At(50);
  Play({65, 69, 72}, second);
  At(100);
  EXPECT_EQ(TakeSent(), Messages(0x90, {67, 72, 64}));
  player_.Release(first);
  // 60 had not started, so it gets no note-off.
  EXPECT_EQ(TakeSent(), Messages(0x80, {67, 64}));
  At(150);
  // By now the first chord's 60 would be overdue too, so its absence below shows that its strum
  // has ended.
  At(250);
  EXPECT_EQ(TakeSent(), Messages(0x90, {69, 65}));
  EXPECT_EQ(player_.NextStrumDue(), std::nullopt);
  EXPECT_FALSE(player_.Holds(first));
  EXPECT_TRUE(player_.Holds(second));
}

TEST_F(StrummingPlayer, EveryWayOfEndingStopsTheStrum) {
  struct Case {
    const char* what;
    std::function<void(ChordPlayer&, MidiHandle)> end;
  };
  const ChordOwner key{PlaySource::DigitKey, 3};
  const std::vector<Case> cases = {
      {"ReleaseAll", [](ChordPlayer& p, MidiHandle) { p.ReleaseAll(); }},
      {"ReleaseFrom", [](ChordPlayer& p, MidiHandle) { p.ReleaseFrom(PlaySource::DigitKey); }},
      {"EndWith", [key](ChordPlayer& p, MidiHandle) { p.EndWith(key, NoteOffMessage(0, 0, 0)); }},
      {"the device closing", [](ChordPlayer& p, MidiHandle h) { p.EndNotesOn(h); }},
      {"StopStrumming", [](ChordPlayer& p, MidiHandle) { p.StopStrumming(); }},
  };
  player_.SetStrum(StrumStyle::Up, milliseconds(40));
  for (const Case& c : cases) {
    // Each case starts from the same time, with 60 struck at once and the others due at 40 and 80
    // ms.
    now_ = Start;
    Play({60, 64, 67}, key);
    c.end(player_, rig_.Port().Handle());
    EXPECT_EQ(player_.NextStrumDue(), std::nullopt) << c.what;
    // The ways of ending may send different messages; these are dropped, as only later note-ons
    // matter here.
    TakeSent();
    // Far past the last due time, so a strum still alive would strike both remaining notes.
    At(500);
    EXPECT_EQ(TakeSent(), Messages(0x90, {})) << c.what;
    // Ends whatever the case has left sounding before the next one plays the same notes.
    player_.ReleaseAll();
    TakeSent();
  }
}

TEST_F(StrummingPlayer, TogetherPlaysAtOnceAndEveryChangeIsAnnounced) {
  Play({64, 60, 67});
  EXPECT_EQ(TakeSent(), Messages(0x90, {64, 60, 67}));
  EXPECT_EQ(player_.NextStrumDue(), std::nullopt);
  EXPECT_EQ(changes_, 1);
  player_.SetStrum(StrumStyle::Up, milliseconds(10));
  Play({72, 76});
  At(10);
  player_.Release({});
  // One change from the first chord, then one each for the second chord, its note struck at 10 ms
  // and the release. The default owner in Release matches the one Play uses.
  EXPECT_EQ(changes_, 4);
  At(20);  // nothing strums any more: nothing to announce
  EXPECT_EQ(changes_, 4);
}

}  // namespace
}  // namespace kiravo
