// The board's MIDI file: every chord a press would play, one bar each, with its marker and the
// board's key signature, read back by the tests' own reader.
#include "board/board_midi_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/form_template.h"
#include "midi/chord_player.h"
#include "midi/midi_out_port.h"
#include "tests/support/recording_backend.h"
#include "tests/support/standard_midi_file_reader.h"
#include "tests/unit/board/board_fixture.h"

namespace kiravo::testing {
namespace {

using Bytes = std::vector<uint8_t>;

struct ExpectedChord {
  std::string marker;
  std::vector<int> notes;
};

struct ExpectedFile {
  int channel;
  int8_t sharps;
  bool minor;
  std::vector<ExpectedChord> chords;
};

// Header, tempo, meter, key, then per bar its marker and its notes on and off at the bar's edges.
void ExpectFile(const Bytes& file, const ExpectedFile& expected) {
  std::string error;
  const auto contents = ReadStandardMidiFile(file, &error);
  ASSERT_TRUE(contents) << error;
  EXPECT_EQ(contents->format, 0);
  EXPECT_EQ(contents->trackCount, 1);
  EXPECT_EQ(contents->division, 480);
  ASSERT_EQ(contents->tracks.size(), 1u);
  const std::vector<FileEvent>& track = contents->tracks[0];

  const auto tempo = MetaEvents(track, 0x51);
  ASSERT_EQ(tempo.size(), 1u);
  EXPECT_EQ(tempo[0].tick, 0u);
  EXPECT_EQ(tempo[0].data, (Bytes{0x07, 0xA1, 0x20}));  // 500000 us: 120 bpm
  const auto time = MetaEvents(track, 0x58);
  ASSERT_EQ(time.size(), 1u);
  EXPECT_EQ(time[0].tick, 0u);
  EXPECT_EQ(time[0].data, (Bytes{4, 2, 24, 8}));  // 4/4
  const auto key = MetaEvents(track, 0x59);
  ASSERT_EQ(key.size(), 1u);
  EXPECT_EQ(key[0].tick, 0u);
  EXPECT_EQ(key[0].data, (Bytes{static_cast<uint8_t>(expected.sharps),
                                static_cast<uint8_t>(expected.minor ? 1 : 0)}));

  const auto markers = MetaEvents(track, 0x06);
  ASSERT_EQ(markers.size(), expected.chords.size());
  // Every channel event in file order: tick, on or off, channel, note, velocity.
  std::vector<std::string> notes;
  std::vector<std::string> wanted;
  const auto line = [](uint32_t tick, bool on, int channel, int note, int velocity) {
    return std::to_string(tick) + (on ? " on " : " off ") + std::to_string(channel) + ":" +
           std::to_string(note) + " v" + std::to_string(velocity);
  };
  for (const FileEvent& e : track) {
    if (e.kind != FileEvent::Kind::Channel) continue;
    ASSERT_TRUE(e.IsNoteOn() || e.IsNoteOff()) << "status " << int(e.status);
    notes.push_back(line(e.tick, e.IsNoteOn(), e.Channel(), e.data[0], e.data[1]));
  }
  for (std::size_t i = 0; i < expected.chords.size(); ++i) {
    const auto start = static_cast<uint32_t>(1920 * i);
    EXPECT_EQ(markers[i].tick, start) << i;
    EXPECT_EQ(markers[i].Text(), expected.chords[i].marker) << i;
    for (int note : expected.chords[i].notes)
      wanted.push_back(line(start, true, expected.channel, note, 100));
    for (int note : expected.chords[i].notes)
      wanted.push_back(line(start + 1920, false, expected.channel, note, 127));
  }
  EXPECT_EQ(notes, wanted);
  EXPECT_EQ(track.back().metaType, 0x2F);
  EXPECT_EQ(track.back().tick, 1920 * expected.chords.size());
}

class ChordFileTest : public BoardTest {};

TEST_F(ChordFileTest, TheStartUpBoard) {
  StartUp();
  const ExpectedFile expected{0,
                              0,
                              false,
                              {{"T: C dur", {60, 64, 67}},
                               {"T: C moll", {60, 63, 67}},
                               {"S: F dur", {65, 69, 72}},
                               {"SS: A# dur", {70, 74, 77}},
                               {"D: G dur", {67, 71, 74}},
                               {"DD: D dur", {62, 66, 69}},
                               {"T(p): A moll", {69, 72, 76}}}};
  ExpectFile(BoardChordFile(board, NoteNaming::Sharps), expected);
  // The window-less start-up board is the same board.
  ExpectFile(BoardValueChordFile(BoardValue{}, NoteNaming::Sharps), expected);
}

// F# harmonic minor (three sharps) on channel 3 in octave "+4", with other chord types and
// variants: the minor mode's default qualities, the variants' symbols and the parallel in major.
TEST_F(ChordFileTest, ABoardInAMinorKey) {
  StartUp();
  board.Select(ids::KeyList, 6);
  board.Select(ids::ScaleKind, static_cast<int>(ScaleKind::HarmonicMinor));
  board.Select(ids::MidiChannel, 2);
  board.Select(ids::MidiOctave, 4);
  board.Select(ids::SubdominantRightVariant, static_cast<int>(FunctionVariant::Parallel));
  board.Select(ids::DominantRightVariant, static_cast<int>(FunctionVariant::MinorRelative));
  board.RefreshBoard();
  UserSelects(ids::TonicChordType, 3);         // m7 on the minor tonic, 6/9 on the major one
  UserSelects(ids::DominantLeftChordType, 6);  // maj7
  ASSERT_EQ(form.ItemText(ids::TonicChordType, 3).rfind("F# m7 ", 0), 0u);
  ASSERT_EQ(form.ItemText(ids::DominantLeftChordType, 6).rfind("C# maj7 ", 0), 0u);

  ExpectFile(BoardChordFile(board, NoteNaming::Sharps),
             {2,
              3,
              true,
              {{"T: F# 6/9", {54, 58, 61, 63, 68}},
               {"T: F# m7", {54, 57, 61, 64}},
               {"S: B moll", {59, 62, 66}},
               {"S(p): G# moll", {56, 59, 63}},
               {"D: C# maj7", {49, 53, 56, 60}},
               {"D(m-p): E dur", {52, 56, 59}},
               {"T(p): A dur", {57, 61, 64}}}});  // the relative major
}

TEST_F(ChordFileTest, MarkersNameTheChordsInTheNamingSystem) {
  StartUp();
  struct Row {
    NoteNaming naming;
    std::string doubleSubdominant;
  };
  for (const Row& row :
       {Row{NoteNaming::Sharps, "SS: A# dur"}, Row{NoteNaming::German, "SS: B dur"},
        Row{NoteNaming::International, "SS: Bb dur"}}) {
    const auto chord = PanelFileChord(board, ids::SubdominantRightPanel, row.naming);
    ASSERT_TRUE(chord);
    EXPECT_EQ(chord->marker, row.doubleSubdominant);
  }
  // The notes never depend on the naming.
  EXPECT_EQ(BoardChordFile(board, NoteNaming::German).size(),
            BoardChordFile(board, NoteNaming::Sharps).size() - 1);  // "B" is one byte shorter
  EXPECT_EQ(PanelFileChord(board, ids::SubdominantRightPanel, NoteNaming::German)->notes,
            PanelFileChord(board, ids::SubdominantRightPanel, NoteNaming::Sharps)->notes);
}

// A panel's symbol is how the item its variant selector shows begins.
TEST_F(ChordFileTest, FunctionSymbolsFollowTheVariantSelectors) {
  StartUp();
  for (int panelId : {ids::SubdominantLeftPanel, ids::SubdominantRightPanel, ids::DominantLeftPanel,
                      ids::DominantRightPanel}) {
    const int selector = FindChordPanel(panelId)->variantSelector;
    for (int variant = 1; variant < form.ItemCount(selector); ++variant) {
      board.Select(selector, variant);
      const std::string item = form.ItemText(selector, variant);
      EXPECT_EQ(item.substr(0, item.find(' ')), FunctionSymbol(*FindChordPanel(panelId), board.Board())) << item;
    }
    const bool subdominant =
        panelId == ids::SubdominantLeftPanel || panelId == ids::SubdominantRightPanel;
    for (int plain : {0, -1}) {
      board.Select(selector, plain);
      EXPECT_EQ(FunctionSymbol(*FindChordPanel(panelId), board.Board()), subdominant ? "S" : "D") << plain;
    }
  }
  const auto symbol = [this](int panelId) {
    return FunctionSymbol(*FindChordPanel(panelId), board.Board());
  };
  EXPECT_EQ(symbol(ids::TonicMajorPanel), "T");
  EXPECT_EQ(symbol(ids::TonicMinorPanel), "T");
  EXPECT_EQ(symbol(ids::ParallelPanel), "T(p)");
  EXPECT_EQ(symbol(ids::MajorScalePanel), "");
}

TEST_F(ChordFileTest, OnePanelsFileHoldsItsChordAlone) {
  StartUp();
  UserSelects(ids::KeyList, 3);  // D#: E-flat major, three flats
  ExpectFile(PanelChordFile(board, ids::DominantLeftPanel, NoteNaming::Sharps),
             {0, -3, false, {{"D: A# dur", {70, 74, 77}}}});
  ExpectFile(PanelChordFile(board, ids::TonicMinorPanel, NoteNaming::German),
             {0, -3, false, {{"T: Es moll", {63, 66, 70}}}});
}

TEST_F(ChordFileTest, NothingToWriteWhereAPressPlaysNothing) {
  EXPECT_EQ(BoardChordFile(board, NoteNaming::Sharps), Bytes{}) << "before the first refresh";
  StartUp();
  for (int id : {ids::MajorScalePanel, ids::MinorScalePanel, ids::ParallelScalePanel, 4711})
    EXPECT_EQ(PanelChordFile(board, id, NoteNaming::Sharps), Bytes{}) << id;
  // A channel outside the selector's items is no choice: the board keeps its channel.
  board.Select(ids::MidiChannel, -1);
  EXPECT_EQ(board.Board().channel, 0);
  EXPECT_EQ(BoardChordFile(board, NoteNaming::Sharps), BoardValueChordFile(BoardValue{}, NoteNaming::Sharps));
}

// The file holds what a press plays: the same notes on the same channel, for every panel, after
// the user's choices.
TEST_F(ChordFileTest, EveryChordIsWhatAPressPlays) {
  auto backend = std::make_unique<RecordingBackend>();
  RecordingBackend* recorder = backend.get();
  std::vector<std::unique_ptr<MidiOutputBackend>> backends;
  backends.push_back(std::move(backend));
  MidiOutPort port(std::move(backends));
  port.ListDevices();
  port.Open(0);
  ChordPlayer player(port);

  StartUp();
  for (auto [id, position] : {std::pair{ids::KeyList, 10},
                              {ids::ScaleKind, 4},
                              {ids::SubdominantLeftVariant, 7},
                              {ids::DominantRightVariant, 4},
                              {ids::ParallelChordType, 5},
                              {ids::SubdominantRightChordType, 11},
                              {ids::MidiChannel, 14},
                              {ids::MidiOctave, 8}}) {
    UserSelects(id, position);
  }
  for (int panelId : ChordFilePanels) {
    recorder->ClearEvents();
    board.PlayPanel(panelId, player, port.Handle());
    player.ReleaseAll();
    std::vector<int> pressed;
    for (const ShortMessage& m : recorder->SentMessages()) {
      if ((m.status & 0xF0) == 0x90) pressed.push_back(m.data1);
      EXPECT_EQ(m.status & 0x0F, 14);
    }
    const auto chord = PanelFileChord(board, panelId, NoteNaming::Sharps);
    ASSERT_TRUE(chord) << panelId;
    EXPECT_EQ(chord->channel, 14);
    EXPECT_EQ(std::vector<int>(chord->notes.begin(), chord->notes.end()), pressed) << panelId;
  }
}

// The channel events of a file read back: "tick on|off channel:note vVelocity", in file order.
std::vector<std::string> NoteLines(const Bytes& file) {
  std::string error;
  const auto contents = ReadStandardMidiFile(file, &error);
  EXPECT_TRUE(contents) << error;
  std::vector<std::string> lines;
  if (!contents || contents->tracks.size() != 1) return lines;
  for (const FileEvent& e : contents->tracks[0]) {
    if (e.kind != FileEvent::Kind::Channel) continue;
    lines.push_back(std::to_string(e.tick) + (e.IsNoteOn() ? " on " : " off ") +
                    std::to_string(e.Channel()) + ":" + std::to_string(e.data[0]) + " v" +
                    std::to_string(e.data[1]));
  }
  return lines;
}

// One chord a bar: the notes on at the given offsets into the bar, in the given order, and off at
// its end in the order they started, as the live output ends them.
std::vector<std::string> Bars(const std::vector<std::vector<int>>& chords,
                              const std::vector<uint32_t>& offsets = {0, 0, 0, 0, 0, 0}) {
  std::vector<std::string> lines;
  uint32_t start = 0;
  for (const std::vector<int>& chord : chords) {
    for (std::size_t i = 0; i < chord.size(); ++i) {
      lines.push_back(std::to_string(start + offsets[i]) + " on 0:" + std::to_string(chord[i]) +
                      " v100");
    }
    start += 1920;
    for (int note : chord)
      lines.push_back(std::to_string(start) + " off 0:" + std::to_string(note) + " v127");
  }
  return lines;
}

// Every panel at "Nah an der vorigen": each chord the inversion nearest to the one before it in
// the file, whatever was played last; the file's first is in Grundstellung.
TEST(ChordFileVoicings, NearestFollowsTheFilesOwnOrder) {
  BoardValue value;
  value.voicings.fill(Voicing::Nearest);
  const std::vector<std::vector<int>> led = {{60, 64, 67}, {60, 63, 67}, {60, 65, 69}, {62, 65, 70},
                                             {62, 67, 71}, {62, 66, 69}, {60, 64, 69}};
  EXPECT_EQ(NoteLines(BoardValueChordFile(value, NoteNaming::Sharps)), Bars(led));

  BoardLook look;
  look.previous = {80, 84, 87};  // played last: far above; the panels lean to it, the file not
  const BoardDisplay shown = ComputeBoard(value, look);
  EXPECT_NE(shown.panels[0].notes, shown.panels[0].fileNotes);
  EXPECT_EQ(NoteLines(BoardChordFile(shown, 0)), Bars(led));
}

// Fixed voicings play as chosen; a Nah an der vorigen after one follows it.
TEST(ChordFileVoicings, EachPanelInItsVoicing) {
  BoardValue value;
  value.voicings[0] = Voicing::FirstInversion;  // tonic major: E G C
  value.voicings[1] = Voicing::Nearest;         // tonic minor, near E G C
  value.voicings[2] = Voicing::Open;            // F major, the third up an octave: F C A
  value.voicings[3] = Voicing::Nearest;         // Bb major, near F C A: F Bb D
  const std::vector<std::vector<int>> chords = {{64, 67, 72}, {63, 67, 72}, {65, 72, 81},
                                                {65, 70, 74}, {67, 71, 74}, {62, 66, 69},
                                                {69, 72, 76}};
  EXPECT_EQ(NoteLines(BoardValueChordFile(value, NoteNaming::Sharps)), Bars(chords));
}

// With a strum set, the note-ons come one gap after another in the strum's order (30 ms at
// 120 bpm and 480 ticks a quarter: 28.8 ticks, written on tick 29, 58, ...); the note-offs at the
// bar's end in the order the notes started.
TEST(ChordFileStrums, NoteOnsAtTheStrumsOffsets) {
  BoardValue value;
  value.chordTypes[0] = 13;  // C 9 on the tonic's major panel, C dim7 on its minor panel
  const std::vector<std::vector<int>> together = {
      {60, 64, 67, 70, 74}, {60, 63, 66, 69}, {65, 69, 72}, {70, 74, 77},
      {67, 71, 74},         {62, 66, 69},     {69, 72, 76}};
  std::vector<std::vector<int>> down = together;
  for (auto& chord : down) std::sort(chord.rbegin(), chord.rend());

  EXPECT_EQ(NoteLines(BoardValueChordFile(value, NoteNaming::Sharps, {},
                                          {StrumStyle::Together, std::chrono::milliseconds{30}})),
            Bars(together));
  EXPECT_EQ(NoteLines(BoardValueChordFile(value, NoteNaming::Sharps, {},
                                          {StrumStyle::Up, std::chrono::milliseconds{30}})),
            Bars(together, {0, 29, 58, 86, 115}));
  EXPECT_EQ(NoteLines(BoardValueChordFile(value, NoteNaming::Sharps, {},
                                          {StrumStyle::Down, std::chrono::milliseconds{100}})),
            Bars(down, {0, 96, 192, 288, 384}));
  // A gap past the longest strums at the longest.
  EXPECT_EQ(NoteLines(BoardValueChordFile(value, NoteNaming::Sharps, {},
                                          {StrumStyle::Down, std::chrono::milliseconds{900}})),
            Bars(down, {0, 96, 192, 288, 384}));
}

// A voicing and a strum together, and one panel's file (the drag) strummed as well.
TEST(ChordFileStrums, AVoicedBoardStrummedAndOnePanelAlone) {
  BoardValue value;
  value.voicings.fill(Voicing::Nearest);
  const ChordFileStrum up{StrumStyle::Up, std::chrono::milliseconds{50}};  // 48 ticks
  const std::vector<std::vector<int>> led = {{60, 64, 67}, {60, 63, 67}, {60, 65, 69}, {62, 65, 70},
                                             {62, 67, 71}, {62, 66, 69}, {60, 64, 69}};
  EXPECT_EQ(NoteLines(BoardValueChordFile(value, NoteNaming::Sharps, {}, up)),
            Bars(led, {0, 48, 96}));

  value.voicings[2] = Voicing::SecondInversion;  // F major: C F A
  const BoardDisplay shown = ComputeBoard(value, BoardLook{});
  EXPECT_EQ(NoteLines(PanelChordFile(shown, 0, ids::SubdominantLeftPanel,
                                     {StrumStyle::Down, std::chrono::milliseconds{50}})),
            Bars({{81, 77, 72}}, {0, 48, 96}));
}

}  // namespace
}  // namespace kiravo::testing
