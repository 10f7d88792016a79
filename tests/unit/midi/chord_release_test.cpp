// Ending one chord at a time: owners, a pitch two chords share, the sustain pedal, the passed-on
// notes that ReleaseAll leaves to the player, and a device that closes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "midi/chord_player.h"
#include "tests/unit/midi/recording_port.h"
#include "tests/unit/midi/short_message_print.h"
#include "tests/unit/midi/wire.h"

namespace kiravo {
namespace {

constexpr ChordOwner Key1{PlaySource::DigitKey, 1};
constexpr ChordOwner Key5{PlaySource::DigitKey, 5};
constexpr ChordOwner Trigger1{PlaySource::TriggerNote, 1};
constexpr ChordOwner Melody60{PlaySource::PassThrough, 60};

const std::vector<int16_t> CMajor = {60, 64, 67};
const std::vector<int16_t> GMajor = {67, 71, 74};

class ChordRelease : public ::testing::Test {
 protected:
  ChordRelease() : rig_({{"A", "B"}}) {}
  void SetUp() override { ASSERT_EQ(rig_.Port().Open(0), MidiOpenOk); }

  MidiHandle handle() { return rig_.Port().Handle(); }
  void play(ChordOwner owner, const std::vector<int16_t>& notes, int16_t channel = 0) {
    player_.PlayChord(handle(), channel, notes, FullVelocity, owner);
  }
  // What was sent since the last call.
  std::vector<ShortMessage> sent() {
    std::vector<ShortMessage> messages = rig_.Recorder().SentMessages();
    rig_.Recorder().ClearEvents();
    return messages;
  }

  RecordingPort rig_;
  ChordPlayer player_{rig_.Port()};
};

TEST_F(ChordRelease, AnOwnerEndsItsOwnChordOnlyAndTheMouseStillEndsEverything) {
  play(Key1, CMajor);
  play(Trigger1, {62, 65, 69}, 3);
  play({}, {48});
  EXPECT_TRUE(player_.Holds(Key1));
  sent();
  player_.Release(Key1);
  EXPECT_EQ(sent(), Wire("80 3C 7F, 80 40 7F, 80 43 7F"));
  EXPECT_FALSE(player_.Holds(Key1));
  player_.Release(Key1);
  player_.Release(Key5);
  EXPECT_TRUE(sent().empty());
  // The pointer's release takes the trigger's chord too, first played first.
  player_.ReleaseAll();
  EXPECT_EQ(sent(), Wire("83 3E 7F, 83 41 7F, 83 45 7F, 80 30 7F"));
  EXPECT_TRUE(player_.SoundingNotes().empty());
}

TEST_F(ChordRelease, APitchTwoChordsShareSoundsUntilTheLastOfThemEnds) {
  play(Key1, CMajor);
  play(Key5, GMajor);
  sent();
  player_.Release(Key1);
  EXPECT_EQ(sent(), Wire("80 3C 7F, 80 40 7F"));
  player_.Release(Key5);
  // G got two note-ons, so it gets two note-offs.
  EXPECT_EQ(sent(), Wire("80 43 7F, 80 43 7F, 80 47 7F, 80 4A 7F"));
  EXPECT_TRUE(player_.SoundingNotes().empty());

  // On another channel the same pitch is another note.
  play(Key1, CMajor);
  play(Key5, GMajor, 1);
  sent();
  player_.Release(Key1);
  EXPECT_EQ(sent(), Wire("80 3C 7F, 80 40 7F, 80 43 7F"));
}

TEST_F(ChordRelease, ThePedalHoldsEndingsUntilItGoesUpOnEveryChannelItWentDownOn) {
  play(Key1, CMajor);
  player_.Sustain(handle(), 2, 127);
  play(Key5, GMajor);
  EXPECT_TRUE(player_.SustainDown());
  sent();
  player_.Release(Key1);
  player_.Release(Key5);
  EXPECT_TRUE(sent().empty());
  EXPECT_FALSE(player_.Holds(Key1));
  // A key played again while its old chord is sustained holds the pitch anew.
  play(Key1, CMajor);
  sent();
  player_.Sustain(handle(), 0, 10);
  EXPECT_FALSE(player_.SustainDown());
  EXPECT_EQ(sent(), Wire("B0 40 0A, B2 40 0A, 80 47 7F, 80 4A 7F"));
  player_.Release(Key1);
  // First played first: the sustained chord, then the one played again.
  EXPECT_EQ(sent(), Wire("80 3C 7F, 80 40 7F, 80 43 7F, 80 43 7F, 80 3C 7F, 80 40 7F, 80 43 7F"));
  EXPECT_TRUE(player_.SoundingNotes().empty());
}

TEST_F(ChordRelease, APassedOnNoteEndsWithItsOwnMessageOnItsOwnChannelAndOutlivesReleaseAll) {
  player_.NoteOn(handle(), 4, 60, 90, Melody60);
  play({}, CMajor);
  sent();
  // The pointer's release leaves the note the player holds on the controller.
  player_.ReleaseAll();
  EXPECT_EQ(sent(), Wire("80 3C 7F, 80 40 7F, 80 43 7F"));
  ASSERT_EQ(player_.SoundingNotes().size(), 1u);
  EXPECT_FALSE(player_.EndWith(Key1, {0x90, 60, 0}));
  // A note-on with velocity 0 stays one; the pedal does not hold it.
  player_.Sustain(handle(), 4, 127);
  sent();
  EXPECT_TRUE(player_.EndWith(Melody60, {0x91, 60, 0}));
  EXPECT_EQ(sent(), Wire("94 3C 00"));
  EXPECT_TRUE(player_.SoundingNotes().empty());
}

TEST_F(ChordRelease, APassedOnNoteOverAChordsPitchWaitsForTheChord) {
  play(Key1, CMajor);
  player_.NoteOn(handle(), 0, 64, 90, Melody60);
  sent();
  EXPECT_TRUE(player_.EndWith(Melody60, {0x80, 64, 0x40}));
  EXPECT_TRUE(sent().empty());
  player_.Release(Key1);
  EXPECT_EQ(sent(), Wire("80 3C 7F, 80 40 7F, 80 43 7F, 80 40 40"));
}

TEST_F(ChordRelease, KeysOfOneSourceEndTogether) {
  play(Key1, CMajor);
  play({PlaySource::PanelKey, 3}, {65});
  play(Key5, GMajor);
  play(Trigger1, {50});
  sent();
  player_.ReleaseFrom(PlaySource::DigitKey);
  EXPECT_EQ(sent(), Wire("80 3C 7F, 80 40 7F, 80 43 7F, 80 43 7F, 80 47 7F, 80 4A 7F"));
  EXPECT_TRUE(player_.Holds({PlaySource::PanelKey, 3}));
  EXPECT_TRUE(player_.Holds(Trigger1));
}

// Whatever state its notes are in, a device that closes ends them and lifts its pedal first.
TEST_F(ChordRelease, ADeviceThatClosesEndsEveryNoteAndLiftsThePedalBeforeItsReset) {
  play(Key1, CMajor);
  player_.Sustain(handle(), 0, 127);
  play(Key5, GMajor);
  player_.Release(Key1);
  player_.NoteOn(handle(), 1, 60, 70, Melody60);
  sent();
  ASSERT_EQ(rig_.Port().Open(1), MidiOpenOk);
  const std::vector<ShortMessage> onA = rig_.Recorder().SentMessagesTo("A");
  EXPECT_EQ(onA, Wire("80 3C 7F, 80 40 7F, 80 43 7F, 80 43 7F, 80 47 7F, 80 4A 7F, 81 3C 7F, "
                      "B0 40 00"));
  EXPECT_TRUE(player_.SoundingNotes().empty());
  // The pedal is still down under the player's foot: the next endings wait for it.
  EXPECT_TRUE(player_.SustainDown());
  rig_.Recorder().ClearEvents();
  play(Key1, CMajor);
  player_.Release(Key1);
  EXPECT_EQ(sent(), Wire("90 3C 7F, 90 40 7F, 90 43 7F"));
  player_.Sustain(handle(), 0, 0);
  EXPECT_EQ(sent(), Wire("B0 40 00, 80 3C 7F, 80 40 7F, 80 43 7F"));
}

// A note its owner strikes again goes out again and ends once for each strike, first struck
// first, however often it came and whatever else shares its pitch.
TEST_F(ChordRelease, ANoteStruckAgainEndsOnceForEachStrikeInTheOrderStruck) {
  play({}, CMajor);
  play({}, GMajor);
  play({}, {60, 63, 67});
  ASSERT_EQ(player_.SoundingNotes().size(), 9u);
  sent();
  player_.ReleaseAll();
  EXPECT_EQ(sent(), Wire("80 3C 7F, 80 40 7F, 80 43 7F, 80 43 7F, 80 47 7F, 80 4A 7F, 80 3C 7F, "
                         "80 3F 7F, 80 43 7F"));

  constexpr int Strikes = 5000;
  for (int i = 0; i < Strikes; ++i) player_.NoteOn(handle(), 0, 64, 90, Melody60);
  play(Key1, CMajor);
  EXPECT_EQ(player_.SoundingNotes().size(), std::size_t{Strikes} + 3);
  sent();
  // The chord holds E: the melody's endings wait for it, then leave first, as struck first.
  EXPECT_TRUE(player_.EndWith(Melody60, {0x80, 64, 0x40}));
  EXPECT_FALSE(player_.Holds(Melody60));
  EXPECT_TRUE(sent().empty());
  player_.Release(Key1);
  std::vector<ShortMessage> expected(Strikes, ShortMessage{0x80, 64, 0x40});
  for (const ShortMessage& off : Wire("80 3C 7F, 80 40 7F, 80 43 7F")) expected.push_back(off);
  EXPECT_EQ(sent(), expected);
  EXPECT_TRUE(player_.SoundingNotes().empty());
}

TEST_F(ChordRelease, SoundsCountsHeldAndSustainedNotesButNotWaitingOnes) {
  play(Key1, CMajor);
  play(Key5, {64});
  player_.Release(Key5);  // E waits for the chord
  EXPECT_TRUE(player_.Sounds(Key1));
  EXPECT_FALSE(player_.Sounds(Key5));
  player_.Sustain(handle(), 0, 127);
  player_.Release(Key1);
  EXPECT_FALSE(player_.Holds(Key1));
  EXPECT_TRUE(player_.Sounds(Key1));
  player_.Sustain(handle(), 0, 0);
  EXPECT_FALSE(player_.Sounds(Key1));
  EXPECT_TRUE(player_.SoundingNotes().empty());
}

TEST(ChordReleaseAtExit, ThePortsLastCloseEndsWhatStillSounds) {
  RecordingPort rig;
  ASSERT_EQ(rig.Port().Open(0), MidiOpenOk);
  {
    ChordPlayer player(rig.Port());
    player.PlayChord(rig.Port().Handle(), 0, CMajor, 100, Key1);
    rig.Port().Close();
  }
  EXPECT_EQ(rig.Recorder().SentMessages(),
            Wire("90 3C 64, 90 40 64, 90 43 64, 80 3C 7F, 80 40 7F, 80 43 7F"));
  // A player that is gone leaves the port alone.
  ASSERT_EQ(rig.Port().Open(0), MidiOpenOk);
  rig.Port().Close();
}

}  // namespace
}  // namespace kiravo
