/*
 * Checks which MIDI messages leave the port when a chord panel is pressed and released. A press
 * goes from the board, which works out notes and channel, through the chord player, which
 * remembers what sounds, to a port whose backend records the messages instead of playing them. The
 * tests read that record, and the player's list of sounding notes, after each step. A board has to
 * be refreshed once before its panels play, and the record is cleared between steps so that only
 * the newest messages are compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "midi/chord_player.h"
#include "midi/midi_out_port.h"
#include "midi/short_message.h"
#include "tests/support/recording_backend.h"
#include "tests/unit/board/board_fixture.h"

namespace kiravo::testing {
namespace {

// The raw pointer is taken before the backend is moved into the list. Moving the unique_ptr leaves
// the object where it is, so the caller can go on reading the recorder after giving its ownership
// away.
std::vector<std::unique_ptr<MidiOutputBackend>> OneRecorder(RecordingBackend*& recorder) {
  auto backend = std::make_unique<RecordingBackend>();
  recorder = backend.get();
  std::vector<std::unique_ptr<MidiOutputBackend>> backends;
  backends.push_back(std::move(backend));
  return backends;
}

// The low four bits of the status byte carry the channel: 0x90 is a note-on on channel 0, and 0x92
// one on channel 2. The third byte is 0x7F for note-offs as well.
std::vector<ShortMessage> Messages(uint8_t status, std::vector<uint8_t> notes) {
  std::vector<ShortMessage> messages;
  for (uint8_t note : notes) messages.push_back({status, note, 0x7F});
  return messages;
}

class PlayTest : public BoardTest {
 protected:
  PlayTest() : port(OneRecorder(recorder)), player(port) {
    // The devices are listed before the first one is opened by its position, 0. The events this
    // leaves behind are then cleared, so that each test begins with an empty record.
    port.ListDevices();
    port.Open(0);
    recorder->ClearEvents();
  }

  void Press(int panelId) { board.PlayPanel(panelId, player, port.Handle()); }

  // Has to stay declared before port: members are initialized in this order, and a later nullptr
  // would overwrite the pointer that OneRecorder stores while port is being built. In the same way
  // player comes after the port it is built on.
  RecordingBackend* recorder = nullptr;
  MidiOutPort port;
  ChordPlayer player;
};

TEST_F(PlayTest, TheUpperTonicPanelPlaysCMajorAndTheReleaseSwitchesItOffInOrder) {
  StartUp();
  Press(ids::TonicMajorPanel);
  EXPECT_EQ(recorder->SentMessages(), Messages(0x90, {0x3C, 0x40, 0x43}));
  recorder->ClearEvents();
  player.ReleaseAll();
  EXPECT_EQ(recorder->SentMessages(), Messages(0x80, {0x3C, 0x40, 0x43}));
}

TEST_F(PlayTest, TheLowerTonicPanelPlaysCMinor) {
  StartUp();
  Press(ids::TonicMinorPanel);
  EXPECT_EQ(recorder->SentMessages(), Messages(0x90, {0x3C, 0x3F, 0x43}));
}

// Inside this namespace the name hides the board's own PanelChord, which the tests further down
// therefore write as kiravo::PanelChord.
struct PanelChord {
  int panel;
  std::vector<uint8_t> notes;
};

TEST_F(PlayTest, EveryChordPanelOfTheStartUpBoardPlaysWhatItShows) {
  StartUp();
  const std::vector<PanelChord> chords = {
      {ids::TonicMajorPanel, {60, 64, 67}},      {ids::TonicMinorPanel, {60, 63, 67}},
      {ids::SubdominantLeftPanel, {65, 69, 72}}, {ids::SubdominantRightPanel, {70, 74, 77}},
      {ids::DominantLeftPanel, {67, 71, 74}},    {ids::DominantRightPanel, {62, 66, 69}},
      {ids::ParallelPanel, {69, 72, 76}}};
  for (const PanelChord& chord : chords) {
    recorder->ClearEvents();
    Press(chord.panel);
    EXPECT_EQ(recorder->SentMessages(), Messages(0x90, chord.notes)) << chord.panel;
    // Ends the chord before the next panel is pressed; its note-offs are dropped by the
    // ClearEvents at the top of the loop.
    player.ReleaseAll();
  }
}

TEST_F(PlayTest, APressReadsTheChannelAndOctaveShownAtThatMoment) {
  StartUp();
  board.Select(ids::MidiChannel, 2);
  board.Select(ids::MidiOctave, 3);
  Press(ids::ParallelPanel);
  // Position 2 makes the status 0x92, and octave 3 puts A minor 24 below its start-up notes 69,
  // 72, 76.
  EXPECT_EQ(recorder->SentMessages(), Messages(0x92, {45, 48, 52}));
}

TEST_F(PlayTest, AMinorVariantPlaysFromTheMinorList) {
  StartUp();
  // The position is chosen while the list is still major and carries over to the minor list, where
  // 6 is the mmaj7 chord.
  UserSelects(ids::SubdominantLeftChordType, 6);
  UserSelects(ids::SubdominantLeftVariant, 2);
  Press(ids::SubdominantLeftPanel);
  EXPECT_EQ(recorder->SentMessages(), Messages(0x90, {65, 68, 72, 76}));  // F mmaj7
}

TEST_F(PlayTest, TwoPressesWithoutAReleaseSoundTogetherAndOneReleaseEndsBoth) {
  StartUp();
  Press(ids::TonicMajorPanel);
  Press(ids::DominantLeftPanel);
  recorder->ClearEvents();
  player.ReleaseAll();
  // G belongs to both chords, so 67 is switched off once for each press, in the order of the
  // presses.
  EXPECT_EQ(recorder->SentMessages(), Messages(0x80, {60, 64, 67, 67, 71, 74}));
}

TEST_F(PlayTest, NothingPlaysBeforeTheFirstRefresh) {
  board.InitialSelections();
  board.Select(ids::MidiOctave, 5);
  board.Select(ids::MidiChannel, 0);
  for (int panel : {ids::TonicMajorPanel, ids::TonicMinorPanel, ids::SubdominantLeftPanel,
                    ids::SubdominantRightPanel, ids::DominantLeftPanel, ids::DominantRightPanel,
                    ids::ParallelPanel})
    Press(panel);
  EXPECT_TRUE(recorder->SentMessages().empty());
  EXPECT_TRUE(player.SoundingNotes().empty());
}

TEST_F(PlayTest, ScalePanelsAndOtherControlsPlayNothing) {
  StartUp();
  for (int id : {ids::MajorScalePanel, ids::MinorScalePanel, ids::ParallelScalePanel,
                 ids::SubdominantLeftButton, ids::TonicChordType, NoId}) {
    EXPECT_FALSE(ChordBoard::IsChordPanel(id)) << id;
    Press(id);
  }
  EXPECT_TRUE(recorder->SentMessages().empty());
  EXPECT_TRUE(player.SoundingNotes().empty());
}

// What a press plays, read without playing it: the same notes in step order and the channel shown.
TEST_F(PlayTest, TheChordToPlayIsWhatAPressSends) {
  EXPECT_EQ(board.ChordToPlay(ids::TonicMajorPanel), std::nullopt);  // before the first refresh
  StartUp();
  board.Select(ids::MidiChannel, 3);
  EXPECT_EQ(board.ChordToPlay(ids::TonicMajorPanel), (kiravo::PanelChord{3, {60, 64, 67}}));
  EXPECT_EQ(board.ChordToPlay(ids::ParallelPanel), (kiravo::PanelChord{3, {69, 72, 76}}));
  EXPECT_EQ(board.ChordToPlay(ids::MajorScalePanel), std::nullopt);
  board.Select(ids::MidiOctave, 4);
  EXPECT_EQ(board.ChordToPlay(ids::TonicMajorPanel), (kiravo::PanelChord{3, {48, 52, 55}}));
  EXPECT_TRUE(recorder->SentMessages().empty());
}

// A channel or octave outside the selectors' items is no choice: the board plays where it did.
TEST_F(PlayTest, AChannelOrOctaveOutsideTheItemsChangesNothing) {
  StartUp();
  // Each selector gets -1, which is no selection, and a position past its last item. The first
  // entry spells out std::pair because the element type of the list is deduced from it.
  for (auto [id, position] : {std::pair{ids::MidiChannel, -1}, {ids::MidiChannel, 15},
                              {ids::MidiOctave, -1}, {ids::MidiOctave, 9}}) {
    board.Select(id, position);
    EXPECT_EQ(board.ChordToPlay(ids::TonicMajorPanel), (kiravo::PanelChord{0, {60, 64, 67}}))
        << id << " " << position;
    EXPECT_EQ(form.Selection(id), id == ids::MidiChannel ? 0 : 5);
  }
}

TEST_F(PlayTest, AClosedPortStillRecordsTheNotesSoTheReleaseClearsThem) {
  StartUp();
  board.PlayPanel(ids::TonicMajorPanel, player, NoMidiHandle);
  EXPECT_TRUE(recorder->SentMessages().empty());
  // The count is asserted because front() on an empty list is undefined.
  ASSERT_EQ(player.SoundingNotes().size(), 3u);
  EXPECT_EQ(player.SoundingNotes().front().port, NoMidiHandle);
  player.ReleaseAll();
  EXPECT_TRUE(player.SoundingNotes().empty());
}

// The information line names the newest chord that still sounds, each held by its own owner.
TEST_F(PlayTest, TheSoundingLineNamesTheNewestChordThatStillSounds) {
  StartUp();
  const ChordOwner first{PlaySource::DigitKey, 1};
  // Two owners let one chord end while the other goes on. Both chords contain 67, which the first
  // still needs when the fifth is released.
  const ChordOwner fifth{PlaySource::DigitKey, 5};
  EXPECT_EQ(board.SoundingLine(player), "");
  board.PlayPanel(ids::TonicMajorPanel, player, port.Handle(), first);
  board.PlayPanel(ids::DominantLeftPanel, player, port.Handle(), fifth);
  EXPECT_EQ(board.SoundingLine(player), "G dur: G B D");
  // G goes on sounding for the tonic, but the dominant has ended.
  player.Release(fifth);
  EXPECT_EQ(board.SoundingLine(player), "C dur: C E G");
  // Named as it was struck, also when the board has moved on since.
  UserSelects(ids::KeyList, 2);
  EXPECT_EQ(board.SoundingLine(player), "C dur: C E G");
  player.Release(first);
  EXPECT_EQ(board.SoundingLine(player), "");
}

}  // namespace
}  // namespace kiravo::testing
