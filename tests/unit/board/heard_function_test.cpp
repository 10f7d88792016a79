// A chord played at the input on the board: every panel's own notes name its function, notes
// added by a type keep it, other chords get their degree; the notes held at the input.
#include "board/heard_function.h"

#include <gtest/gtest.h>

#include <span>

#include <string>
#include <vector>

#include "board/heard_notes.h"
#include "board/play_triggers.h"

namespace kiravo {
namespace {

// The chord tests compute a board, hand it to HearOnBoard with some notes, and compare the
// reading's text, panel id and output numbers with fixed expectations. They go from the panels'
// own chords to chords with added notes, then to chords no panel shows and notes that form no
// type. The HeardNotes tests feed one short message after another into a single object, so each
// expectation there depends on the messages before it.
BoardValue HarmonicFSharpMinor() {
  BoardValue value;
  value.keyPosition = 6;
  value.scaleKind = ScaleKind::HarmonicMinor;
  return value;
}

struct BoardCase {
  const char* what;
  BoardValue value;
};

// The expected text is built from the panel's own marker, so the test holds for each key and note
// naming without a list of chord names. It also needs the chord panels of a board to differ in
// their notes: two alike would give one reading, which could match only one panel id.
TEST(HeardFunction, EveryPanelsNotesNameItsFunctionAndPanel) {
  const std::vector<BoardCase> boards = {{"start-up board", BoardValue{}},
                                         {"F# harmonisch moll", HarmonicFSharpMinor()}};
  for (const BoardCase& board : boards) {
    for (NoteNaming naming : {NoteNaming::Sharps, NoteNaming::German, NoteNaming::International}) {
      BoardLook look;
      look.naming = naming;
      const BoardDisplay shown = ComputeBoard(board.value, look);
      for (std::size_t i = 0; i < ChordPanels.size(); ++i) {
        const PanelShown& panel = shown.panels[i];
        if (!panel.chord) continue;
        SCOPED_TRACE(std::string(board.what) + ": " + panel.marker);
        const HeardOnBoard heard = HearOnBoard(panel.notes, shown, board.value, naming);
        EXPECT_EQ(heard.panelId, ChordPanels[i].id);
        // "T: C dur" is heard as "C dur (T)".
        const std::size_t colon = panel.marker.find(": ");
        // Without a separator, npos + 2 would wrap round to 1 and the expected text below would be
        // cut from the wrong place.
        ASSERT_NE(colon, std::string::npos);
        EXPECT_EQ(heard.Text(),
                  panel.marker.substr(colon + 2) + " (" + panel.marker.substr(0, colon) + ")");
        EXPECT_EQ(OutputsOf(heard).panel, *DigitForPanel(ChordPanels[i].id));
      }
    }
  }
}

// Takes plain ints so that tests can write note numbers without casts. The order is kept as
// written, so a list compared with Sounding() must be ascending.
std::vector<int16_t> Notes(std::initializer_list<int> midi) {
  return std::vector<int16_t>(midi.begin(), midi.end());
}

HeardOnBoard OnStartBoard(std::initializer_list<int> midi) {
  const BoardValue value;
  return HearOnBoard(Notes(midi), ComputeBoard(value, {}), value, NoteNaming::German);
}

// Compares the exact name within one list only. The checks for "7" and "9" depend on it, so they
// run only when the catalogue has those types.
bool CatalogueHas(ChordList list, std::string_view name) {
  const std::span<const ChordType> types =
      list == ChordList::Major ? std::span<const ChordType>(TheChordCatalogue.major)
                               : std::span<const ChordType>(TheChordCatalogue.minor);
  for (const ChordType& type : types) {
    if (type.name == name) return true;
  }
  return false;
}

TEST(HeardFunction, NotesAddedByATypeKeepThePanelsFunction) {
  // The dominant panel shows G dur.
  const HeardOnBoard sixth = OnStartBoard({55, 59, 62, 64});
  // 55, 59, 62 are G, H, D, and 64 adds E, the sixth. The type's name follows both the root and
  // the function symbol.
  EXPECT_EQ(sixth.Text(), "G 6 (D6)");
  EXPECT_EQ(sixth.panelId, ids::DominantLeftPanel);
  EXPECT_EQ(OnStartBoard({43, 59, 62, 66}).Text(), "G maj7 (Dmaj7)");
  // A minor chord's type drops its "m" after the symbol: A m7 on the parallel's A moll.
  EXPECT_EQ(OnStartBoard({45, 60, 64, 67}).Text(), "A m7 (T(p)7)");
  if (CatalogueHas(ChordList::Major, "7")) {
    EXPECT_EQ(OnStartBoard({55, 59, 62, 65}).Text(), "G 7 (D7)");
  }
  if (CatalogueHas(ChordList::Major, "9")) {
    EXPECT_EQ(OnStartBoard({55, 59, 62, 65, 69}).Text(), "G 9 (D9)");
  }
}

TEST(HeardFunction, ChordsOffTheBoardNameTheirDegree) {
  EXPECT_EQ(OnStartBoard({52, 56, 59}).Text(), "E dur (III)");
  EXPECT_EQ(OnStartBoard({51, 55, 58}).Text(), "Es dur (bIII)");
  EXPECT_EQ(OnStartBoard({50, 53, 57}).Text(), "D moll (ii)");
  EXPECT_EQ(OnStartBoard({54, 58, 61}).Text(), "Fis dur (#IV)");
  EXPECT_EQ(OnStartBoard({50, 53, 57}).panelId, NoId);
  // The first number is the root's pitch class: 50 % 12 = 2, a D. Type numbers run through the
  // major list and then the minor one, so the first minor type has the size of the major list.
  // Panel 0 means that no panel shows the chord.
  EXPECT_EQ(OutputsOf(OnStartBoard({50, 53, 57})),
            (HeardOutputs{2, static_cast<int>(std::size(TheChordCatalogue.major)), 0}));
}

TEST(HeardFunction, NotesOfNoTypeAreNamedWithoutFunction) {
  const HeardOnBoard cluster = OnStartBoard({60, 61, 62});
  EXPECT_EQ(cluster.Text(), "C, Des, D");
  EXPECT_EQ(cluster.panelId, NoId);
  EXPECT_EQ(OutputsOf(cluster), HeardOutputs{});
  // A single note gives an empty text, unlike the cluster, whose notes are listed by name.
  EXPECT_EQ(OnStartBoard({60}).Text(), "");
}

TEST(HeardFunction, OtherReadingsAreListed) {
  // A, C, E, G is A m7 from the bass up, but also C 6 with its sixth in the bass, hence "C 6/A" as
  // the second reading.
  const HeardOnBoard heard = OnStartBoard({45, 60, 64, 67});
  ASSERT_FALSE(heard.otherReadings.empty());
  EXPECT_EQ(heard.otherReadings.front(), "C 6/A");
}

constexpr int Lowest = DefaultLowestTrigger;

// The channel is or-ed into the status byte, so it must stay within 0 to 15; a larger one would
// change the kind of message. On(60, 3) gives 0x93.
ShortMessage On(int note, int channel = 0) {
  return {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(note), 100};
}
ShortMessage Off(int note, int channel = 0) {
  return {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(note), 0};
}
ShortMessage Pedal(bool down) { return {0xB0, 64, static_cast<uint8_t>(down ? 127 : 0)}; }

TEST(HeardNotes, PassedNotesSoundAndTriggerNotesDoNot) {
  HeardNotes notes;
  EXPECT_FALSE(notes.Input(On(Lowest), Lowest, 0));  // a trigger note plays a panel
  EXPECT_TRUE(notes.Input(On(64), Lowest, 0));
  EXPECT_TRUE(notes.Input(On(60, 3), Lowest, 0));
  // Input answers whether the sounding notes changed. 64 already sounds, so striking it again
  // changes nothing.
  EXPECT_FALSE(notes.Input(On(64), Lowest, 0));
  EXPECT_EQ(notes.Sounding(), Notes({60, 64}));
  EXPECT_TRUE(notes.Input({0x93, 60, 0}, Lowest, 0));  // a note-on at velocity 0 ends it
  EXPECT_EQ(notes.Sounding(), Notes({64}));
  EXPECT_FALSE(notes.Input(Off(60), Lowest, 0));  // a note-off on another channel
  EXPECT_FALSE(notes.Input({0xF8, 0, 0}, Lowest, 0));
}

TEST(HeardNotes, ThePedalHoldsWhatIsReleased) {
  HeardNotes notes;
  notes.Input(On(60), Lowest, 0);
  notes.Input(Pedal(true), Lowest, 0);
  // The released 60 goes on sounding under the pedal, so this is no change. When the pedal goes up
  // 60 ends, while 67 stays because its key is still down.
  EXPECT_FALSE(notes.Input(Off(60), Lowest, 0));
  EXPECT_FALSE(notes.Input(Off(61), Lowest, 0));  // never held: nothing to sustain
  notes.Input(On(67), Lowest, 0);
  EXPECT_EQ(notes.Sounding(), Notes({60, 67}));
  EXPECT_TRUE(notes.Input(Pedal(false), Lowest, 0));
  EXPECT_EQ(notes.Sounding(), Notes({67}));
  EXPECT_TRUE(notes.Input({0xB0, 123, 0}, Lowest, 0));  // all notes off
  EXPECT_TRUE(notes.Sounding().empty());
}

}  // namespace
}  // namespace kiravo
