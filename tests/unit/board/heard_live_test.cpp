// The plugin's reading of the input agrees with the window's: for every root, type and inversion
// on two boards, the same root, type and panel as the "Gehört:" field's reading.
#include "board/heard_live.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/board_display.h"
#include "board/play_triggers.h"
#include "harmony/key_table.h"

namespace kiravo::testing {
namespace {

// Trigger notes lie above every chord played here.
constexpr int Triggers = 121;

std::vector<int16_t> Voiced(int root, const ChordType& type, std::size_t inversion) {
  std::vector<int16_t> notes;
  for (std::size_t i = 0; i < type.steps.size(); ++i) {
    int note = 48 + root + type.steps[i] - 1;
    if (i < inversion) note += 24;  // the lower tones go up: the next tone is the bass
    notes.push_back(static_cast<int16_t>(note));
  }
  return notes;
}

void ExpectTheSameReadings(const BoardValue& value) {
  const LiveChordTable table;
  LiveHearing hearing;
  hearing.SetBoard(table, value);
  const BoardDisplay shown = ComputeBoard(value, {});
  int checked = 0;
  for (ChordList list : {ChordList::Major, ChordList::Minor}) {
    for (std::size_t position = 0; position < ChordTypeCountOf(list); ++position) {
      const ChordType& type = *FindChordType(list, static_cast<int16_t>(position));
      for (int root = 0; root < 12; ++root) {
        for (std::size_t inversion = 0; inversion < type.steps.size(); ++inversion) {
          const std::vector<int16_t> notes = Voiced(root, type, inversion);
          hearing.Clear();
          for (int16_t note : notes) {
            hearing.Input(NoteOnMessage(0, note, 90), Triggers, static_cast<int16_t>(value.channel));
          }
          const HeardOutputs expected =
              OutputsOf(HearOnBoard(notes, shown, value, NoteNaming::Sharps));
          ASSERT_EQ(hearing.Outputs(), expected)
              << type.name << " on " << root << ", inversion " << inversion;
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 1000);
}

TEST(LiveHearing, ReadsAsTheWindowReadsOnTheStartUpBoard) { ExpectTheSameReadings(BoardValue{}); }

TEST(LiveHearing, ReadsAsTheWindowReadsInFSharpHarmonicMinor) {
  BoardValue value;
  value.keyPosition = 6;
  value.scaleKind = ScaleKind::HarmonicMinor;
  value.voicings[2] = Voicing::FirstInversion;  // a voicing moves no pitch class
  ExpectTheSameReadings(value);
}

TEST(LiveHearing, TriggerNotesAreNotHeardAndReleasedNotesEnd) {
  const LiveChordTable table;
  LiveHearing hearing;
  hearing.SetBoard(table, BoardValue{});
  hearing.Input(NoteOnMessage(0, 36, 90), DefaultLowestTrigger, 0);  // the tonic's trigger
  hearing.Input(NoteOnMessage(0, 55, 90), DefaultLowestTrigger, 0);
  EXPECT_EQ(hearing.Outputs(), HeardOutputs{});
  for (int16_t note : {59, 62}) hearing.Input(NoteOnMessage(0, note, 90), DefaultLowestTrigger, 0);
  EXPECT_EQ(hearing.Outputs(), (HeardOutputs{7, 0, 5}));  // G dur, the dominant's digit
  for (int16_t note : {55, 59, 62}) hearing.Input(NoteOffMessage(0, note), DefaultLowestTrigger, 0);
  EXPECT_EQ(hearing.Outputs(), HeardOutputs{});
}

}  // namespace
}  // namespace kiravo::testing
