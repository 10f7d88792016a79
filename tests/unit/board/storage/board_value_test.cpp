// The board value, the preferences and their text form: defaults, exact text, round trips, and
// what a damaged, newer or foreign file gives.
#include "board/board_value.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "board/storage/board_file.h"
#include "board/chord_board.h"
#include "board/key_history.h"
#include "board/storage/preferences.h"
#include "board/storage/field_text.h"
#include "midi/midi_group.h"
#include "tests/unit/board/fake_form.h"
#include "tests/unit/midi/fake_selectors.h"
#include "tests/unit/midi/recording_port.h"

namespace kiravo {
namespace {

using testing::FakeForm;

// The header carries format name and version, then one line per field. The channel is stored from
// 0 and written from 1, so the default 0 reads "channel = 1" here, while octave is written as
// stored.
constexpr std::string_view StartUpBoardFile =
    "kiravo-board 1\n"
    "key = C\n"
    "scale = major\n"
    "variant.subdominant-left = plain\n"
    "variant.subdominant-right = double\n"
    "variant.dominant-left = plain\n"
    "variant.dominant-right = double\n"
    "chord-type.tonic = 0\n"
    "chord-type.subdominant-left = 0\n"
    "chord-type.subdominant-right = 0\n"
    "chord-type.dominant-left = 0\n"
    "chord-type.dominant-right = 0\n"
    "chord-type.tonic-parallel = 0\n"
    "voicing.tonic-major = root-position\n"
    "voicing.tonic-minor = root-position\n"
    "voicing.subdominant-left = root-position\n"
    "voicing.subdominant-right = root-position\n"
    "voicing.dominant-left = root-position\n"
    "voicing.dominant-right = root-position\n"
    "voicing.tonic-parallel = root-position\n"
    "channel = 1\n"
    "octave = 5\n"
    "note-names = sharps\n";

// A board with every field away from its default.
BoardFile SongBoard() {
  BoardFile file;
  BoardValue& b = file.board;
  // Key positions count semitones up from C, so 10 is written as "A#"; the shorter cases further
  // down use 2 for D, 5 for F and 7 for G.
  b.keyPosition = 10;
  b.scaleKind = ScaleKind::HarmonicMinor;
  // The array order is the order of the variant lines in the text: subdominant left and right,
  // then dominant left and right. The values here all differ, so two swapped slots would show in
  // the exact-text test.
  b.variants = {FunctionVariant::MinorOnRoot, FunctionVariant::DoubleParallel,
                FunctionVariant::Parallel, FunctionVariant::MinorRelative};
  // Six distinct numbers, one for each chord-type line from tonic to tonic-parallel, so a mix-up
  // between two of them changes the written text.
  b.chordTypes = {1, 2, 3, 4, 5, 11};
  b.voicings = {Voicing::FirstInversion, Voicing::SecondInversion, Voicing::ThirdInversion,
                Voicing::Open,           Voicing::Nearest,         Voicing::RootPosition,
                Voicing::FirstInversion};
  // The highest stored channel, written as 15. Together with octave 0, the lowest octave, it takes
  // the round trip to the ends of both ranges.
  b.channel = 14;
  b.octave = 0;
  // The naming belongs to the file and not to the BoardValue inside it, which is why ResetBoard
  // and the BoardFields loop below never touch it.
  file.noteNames = NoteNaming::German;
  return file;
}

constexpr std::string_view SongBoardFile =
    "kiravo-board 1\n"
    "key = A#\n"
    "scale = harmonic-minor\n"
    "variant.subdominant-left = minor-on-root\n"
    "variant.subdominant-right = double-parallel\n"
    "variant.dominant-left = parallel\n"
    "variant.dominant-right = minor-relative\n"
    "chord-type.tonic = 1\n"
    "chord-type.subdominant-left = 2\n"
    "chord-type.subdominant-right = 3\n"
    "chord-type.dominant-left = 4\n"
    "chord-type.dominant-right = 5\n"
    "chord-type.tonic-parallel = 11\n"
    "voicing.tonic-major = first-inversion\n"
    "voicing.tonic-minor = second-inversion\n"
    "voicing.subdominant-left = third-inversion\n"
    "voicing.subdominant-right = open\n"
    "voicing.dominant-left = nearest\n"
    "voicing.dominant-right = root-position\n"
    "voicing.tonic-parallel = first-inversion\n"
    "channel = 15\n"
    "octave = 0\n"
    "note-names = german\n";

// The default value is what the form shows after its start-up: selections, MIDI group and all.
TEST(BoardValue, DefaultIsTheStartUpBoard) {
  FakeForm form;
  KeyHistory history;
  ChordBoard board(form, history);
  // The selections must be in place before the refresh, and MidiStartUp fills the separate channel
  // and octave selectors. The comparison below therefore needs all three calls to have run.
  board.InitialSelections();
  board.RefreshBoard();
  RecordingPort rig;
  FakeSelectors selectors;
  MidiStartUp(rig.Port(), selectors);

  const BoardValue value;
  EXPECT_EQ(form.Selection(ids::KeyList), value.keyPosition);
  EXPECT_EQ(form.Selection(ids::ScaleKind), static_cast<int>(value.scaleKind));
  // Selector i on the form must belong to variants[i]. Reordering either array without the other
  // breaks this pairing, and the same holds for the chord types below.
  for (std::size_t i = 0; i < BoardVariantSelectors.size(); ++i) {
    EXPECT_EQ(form.Selection(BoardVariantSelectors[i]), static_cast<int>(value.variants[i]));
  }
  for (std::size_t i = 0; i < BoardChordTypeSelectors.size(); ++i) {
    EXPECT_EQ(form.Selection(BoardChordTypeSelectors[i]), value.chordTypes[i]);
  }
  // The voicings are compared with a fixed value and not with a form selection, so a change of
  // their default has to be made here as well.
  for (Voicing voicing : value.voicings) EXPECT_EQ(voicing, Voicing::RootPosition);
  EXPECT_EQ(selectors.Channel(), value.channel);
  EXPECT_EQ(selectors.Octave(), value.octave);
  // The defaults must pass the field table's own range checks, because the reader falls back to
  // them when it refuses a line.
  EXPECT_TRUE(FieldsValid(FieldTable<BoardValue>(BoardFields), value));
}

// A new document starts the board over, except the chord types and what the musician plays on.
TEST(BoardValue, ResetKeepsChordTypesChannelAndOctave) {
  const BoardValue song = SongBoard().board;
  // Starting from a default value means that key, scale, variants and voicings are expected to go
  // back to their defaults; the three fields copied next are the ones that survive.
  BoardValue expected;
  expected.chordTypes = song.chordTypes;
  expected.channel = song.channel;
  expected.octave = song.octave;
  EXPECT_EQ(ResetBoard(song), expected);
  EXPECT_EQ(ResetBoard(BoardValue{}), BoardValue{});
}

TEST(BoardFile, ExactTextOfTwoBoards) {
  // Comparing whole texts pins field names, line order, spacing and value spellings together.
  // Adding or renaming a field means updating both constants above.
  EXPECT_EQ(WriteBoardFile(BoardFile{}), StartUpBoardFile);
  EXPECT_EQ(WriteBoardFile(SongBoard()), SongBoardFile);
}

TEST(BoardFile, RoundTrips) {
  for (const BoardFile& file : {BoardFile{}, SongBoard()}) {
    const BoardFileRead read = ReadBoardFile(WriteBoardFile(file));
    EXPECT_TRUE(read.recognised);
    EXPECT_EQ(read.file, file);
    // For the default board this check matters most: a refused line would fall back to the default
    // and still compare equal, and only the note would give it away.
    EXPECT_EQ(read.ignored, std::vector<std::string>{});
  }
}

// Every field takes each of its values through its text and refuses the values just outside.
TEST(BoardFile, EveryFieldTakesItsValuesAndRefusesTheRest) {
  // The loop runs over the field table itself, so a field added to BoardFields is covered without
  // a change here.
  for (const Field<BoardValue>& field : BoardFields) {
    SCOPED_TRACE(std::string(field.name));
    const FieldFormat& format = *field.format;
    // The count is one past the last stored value. A choice takes it from its list of names, a
    // number from its upper limit: octave has highest 8, so count is 9 and the loop stores 0 to 8.
    const int count = format.kind == FieldKind::Choice ? static_cast<int>(format.names.size())
                                                       : format.highest + 1;
    for (int stored = format.lowest; stored < count; ++stored) {
      BoardValue value;
      field.setNumber(value, stored);
      const std::string text = WriteField(field, value);
      BoardValue back;
      // A failed read would make the two comparisons after it meaningless, so the test stops here.
      ASSERT_TRUE(ReadField(field, back, text)) << text;
      EXPECT_EQ(field.getNumber(back), stored);
      // Comparing whole boards, not just the one field, also shows that reading this field left
      // the others at their defaults.
      EXPECT_EQ(back, value);
    }
    // For the channel, stored as 0 to 14, this tries -1 and 15, which the offset of 1 turns into
    // the texts "0" and "16". A choice has no text for an outside number, so both rounds use an
    // unknown name.
    for (int outside : {format.lowest - 1, count}) {
      BoardValue value;
      const BoardValue before = value;
      const std::string text = format.kind == FieldKind::Number
                                   ? std::to_string(outside + format.shownOffset)
                                   : std::string("no-such-name");
      EXPECT_FALSE(ReadField(field, value, text)) << text;
      // A refused text must leave the value exactly as it was; that is how the default survives a
      // damaged line.
      EXPECT_EQ(value, before);
    }
  }
}

// In the table below, an empty file entry stands for the default board and an empty ignored list
// for a read without notes. The notes are compared in order and word for word.
struct DamagedCase {
  const char* what;
  std::string text;
  bool recognised;
  BoardFile file;
  std::vector<std::string> ignored;
};

BoardFile WithKey(int position, NoteNaming naming = NoteNaming::Sharps) {
  BoardFile file;
  file.board.keyPosition = position;
  file.noteNames = naming;
  return file;
}

TEST(BoardFile, ReadsWhatItCanAndSaysWhatItIgnored) {
  BoardFile octaveOnly;
  octaveOnly.board.octave = 3;
  // The text says "channel = 10", which is stored as 9.
  octaveOnly.board.channel = 9;
  // The first line decides whether the file is recognised; if not, a valid "key = D" after it has
  // no effect. Within a recognised file each bad line costs only itself. The first of two key
  // lines wins, so D stays and E is noted. A version that is newer or unreadable adds a note, but
  // the fields are still read. A control byte appears as "?" in the note.
  const std::vector<DamagedCase> cases = {
      {"another file", "Notes for Monday\nkey = D\n", false, {}, {}},
      {"an empty file", "", false, {}, {}},
      {"another format of ours", "kiravo-preferences 1\nkey = D\n", false, {}, {}},
      {"a format whose name starts the same", "kiravo-boards 1\nkey = D\n", false, {}, {}},
      {"the header alone", "kiravo-board 1\n", true, {}, {}},
      {"blanks, comments, CRLF and a byte-order mark",
       "\xEF\xBB\xBFkiravo-board 1\r\n\r\n# a song\r\n  key=D  \r\n\tnote-names =german\r\n",
       true,
       WithKey(2, NoteNaming::German),
       {}},
      {"numbers as people write them",
       "kiravo-board 1\noctave = +3\nchannel = 10 \n",
       true,
       octaveOnly,
       {}},
      {"damaged lines",
       "kiravo-board 1\n"
       "key = D\n"
       "just words\n"
       "= 4\n"
       "octave = 12\n"
       "scale = lydian\n"
       "channel = 0\n"
       "chord-type.tonic = 2.0\n"
       "swing = 120\n"
       "key = E\n",
       true,
       WithKey(2),
       {"Zeile 3: „just words“ hat nicht die Form Name = Wert und wurde übergangen.",
        "Zeile 4: „= 4“ hat nicht die Form Name = Wert und wurde übergangen.",
        "Zeile 5: „octave = 12“ ist ungültig (erlaubt: 0 bis 8); es gilt der Standardwert 5.",
        "Zeile 6: „scale = lydian“ ist ungültig (erlaubt: major, natural-minor, harmonic-minor, "
        "melodic-minor-up, melodic-minor-down); es gilt der Standardwert major.",
        "Zeile 7: „channel = 0“ ist ungültig (erlaubt: 1 bis 15); es gilt der Standardwert 1.",
        "Zeile 8: „chord-type.tonic = 2.0“ ist ungültig (erlaubt: 0 bis 21); es gilt der "
        "Standardwert 0.",
        "Zeile 9: Den Eintrag „swing“ kennt Kiravo nicht; er wurde übergangen.",
        "Zeile 10: „key“ steht schon in Zeile 2; diese Zeile wurde übergangen."}},
      {"a newer version",
       "kiravo-board 2\nkey = G\nswing = 60%\n",
       true,
       WithKey(7),
       {"Die Datei hat das Format kiravo-board 2, diese Kiravo-Version kennt Format 1; was sie "
        "nicht kennt, wurde übergangen.",
        "Zeile 3: Den Eintrag „swing“ kennt Kiravo nicht; er wurde übergangen."}},
      {"an unreadable version",
       "kiravo-board one\nkey = F\n",
       true,
       WithKey(5),
       {"Zeile 1: Die Formatversion „one“ ist unlesbar; die Datei wurde nach Format 1 gelesen."}},
      {"no version",
       "kiravo-board\nkey = F\n",
       true,
       WithKey(5),
       {"Zeile 1: Die Formatversion „“ ist unlesbar; die Datei wurde nach Format 1 gelesen."}},
      {"version 0",
       "kiravo-board 0\n",
       true,
       {},
       {"Zeile 1: Die Formatversion „0“ ist unlesbar; die Datei wurde nach Format 1 gelesen."}},
      {"control bytes and a huge number",
       std::string("kiravo-board 1\nkey\x01 = \xff\xfe\noctave = 99999999999999999999\n"),
       true,
       {},
       {"Zeile 2: Den Eintrag „key?“ kennt Kiravo nicht; er wurde übergangen.",
        "Zeile 3: „octave = 99999999999999999999“ ist ungültig (erlaubt: 0 bis 8); es gilt der "
        "Standardwert 5."}},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const BoardFileRead read = ReadBoardFile(c.text);
    EXPECT_EQ(read.recognised, c.recognised);
    EXPECT_EQ(read.file, c.file);
    EXPECT_EQ(read.ignored, c.ignored);
  }
}

TEST(BoardFile, ManyDamagedLinesAreCounted) {
  std::string text = "kiravo-board 1\n";
  for (int i = 0; i < 30; ++i) text += "?\n";
  text += "octave = 2\n";
  const BoardFileRead read = ReadBoardFile(text);
  EXPECT_EQ(read.file.board.octave, 2);
  // One extra entry holds the summary. With 30 bad lines and 10 reported as further ones, 20 get a
  // note of their own. The assertion also guards front() and back() against an empty list.
  ASSERT_EQ(read.ignored.size(), FieldTextReader::MostNotes + 1);
  EXPECT_EQ(read.ignored.front(),
            "Zeile 2: „?“ hat nicht die Form Name = Wert und wurde übergangen.");
  EXPECT_EQ(read.ignored.back(), "… und 10 weitere Zeilen wurden übergangen.");
}

TEST(BoardFile, LongLinesAreCutInNotes) {
  const BoardFileRead read = ReadBoardFile("kiravo-board 1\nkey = " + std::string(100, 'D') + "\n");
  ASSERT_EQ(read.ignored.size(), 1u);
  // The quoted line is cut after 60 characters: "key = " takes 6 and 54 of the 100 letters follow,
  // then the ellipsis.
  EXPECT_EQ(read.ignored[0], "Zeile 2: „key = " + std::string(54, 'D') +
                                 "…“ ist ungültig (erlaubt: C, C#, D, D#, E, F, F#, G, G#, A, "
                                 "A#, B); es gilt der Standardwert C.");
}

TEST(BoardFile, IgnoredMessage) {
  // Heading and notes are joined by line breaks, with none after the last note.
  EXPECT_EQ(IgnoredMessage({"Zeile 2: a", "Zeile 3: b"}),
            "Kiravo hat nicht alles in der Datei lesen können:\nZeile 2: a\nZeile 3: b");
}

// The input name is written in quotes even when empty, unlike the choices and numbers around it.
constexpr std::string_view DefaultPreferencesText =
    "kiravo-preferences 1\n"
    "trigger-note = 36\n"
    "midi-input = \"\"\n"
    "note-names = sharps\n"
    "strum = together\n"
    "strum-gap-ms = 30\n"
    "language = de\n"
    "press-velocity = 127\n"
    "instrument = 0\n"
    "midi-clock = off\n";

TEST(Preferences, ExactTextAndRoundTrip) {
  EXPECT_EQ(WritePreferences(Preferences{}), DefaultPreferencesText);
  Preferences custom;
  // The numbers chosen here sit at the ends of their accepted ranges: 121, 100 and 128 are the
  // highest values, and press velocity 1 is the lowest.
  custom.triggerNote = 121;
  // Quotes and backslashes have to be escaped in the text, while the umlaut and the sharp s pass
  // through unchanged.
  custom.midiInput = "Äußeres \"Keyboard\" \\ 1";
  custom.noteNames = NoteNaming::International;
  custom.strum = StrumStyle::Down;
  custom.strumGapMs = 100;
  custom.language = UiLanguage::English;
  custom.pressVelocity = 1;
  custom.instrument = 128;
  custom.midiClock = true;
  const std::string text = WritePreferences(custom);
  EXPECT_NE(text.find("midi-clock = on\n"), std::string::npos) << text;
  EXPECT_NE(text.find("midi-input = \"Äußeres \\\"Keyboard\\\" \\\\ 1\"\n"), std::string::npos)
      << text;
  for (const Preferences& preferences : {Preferences{}, custom}) {
    const PreferencesRead read = ReadPreferences(WritePreferences(preferences));
    EXPECT_TRUE(read.recognised);
    EXPECT_EQ(read.preferences, preferences);
    EXPECT_EQ(read.ignored, std::vector<std::string>{});
  }
  // The two formats share a layout and even the note-names field, so the header name alone must
  // keep a board file from being read as preferences.
  EXPECT_FALSE(ReadPreferences(WriteBoardFile(BoardFile{})).recognised);
}

TEST(Preferences, InputSourceNames) {
  const Field<Preferences>& field =
      *FindField(FieldTable<Preferences>(PreferenceFields), "midi-input");
  struct Case {
    std::string text;
    bool valid;
    std::string name;
  };
  // Outside quotes, surrounding blanks are dropped; inside, they belong to the name. An escaped
  // quote or backslash is accepted, but "\n" as an escape is refused, as are a missing closing
  // quote, text after it, raw control characters and malformed UTF-8. A name of 256 letters still
  // fits, 257 do not.
  const std::vector<Case> cases = {
      {"\"USB MIDI 1\"", true, "USB MIDI 1"},
      {"  USB MIDI 1  ", true, "USB MIDI 1"},  // written by hand, without quotes
      {"\"  padded  \"", true, "  padded  "},
      {"\"\"", true, ""},
      {"", true, ""},
      {"\"a \\\"b\\\" \\\\ c\"", true, "a \"b\" \\ c"},
      {"\"open", false, ""},
      {"\"two\" \"parts\"", false, ""},
      {"\"bad \\n escape\"", false, ""},
      {"\"tab\there\"", false, ""},
      {"\"\xc3\x28\"", false, ""},      // broken UTF-8
      {"\"\xed\xa0\x80\"", false, ""},  // a surrogate
      {"\"\xc0\xaf\"", false, ""},      // an overlong form
      {"\"\xc2\x85\"", false, ""},      // a C1 control
      {"\"" + std::string(256, 'x') + "\"", true, std::string(256, 'x')},
      {"\"" + std::string(257, 'x') + "\"", false, ""},
  };
  for (const Case& c : cases) {
    Preferences preferences;
    // A non-empty start value separates two outcomes that would otherwise look alike: an accepted
    // empty name replaces it, a refused text leaves it in place.
    preferences.midiInput = "before";
    EXPECT_EQ(ReadField(field, preferences, c.text), c.valid) << c.text;
    EXPECT_EQ(preferences.midiInput, c.valid ? c.name : "before") << c.text;
  }
}

TEST(Preferences, OutOfRangeValuesKeepTheDefaults) {
  const PreferencesRead read = ReadPreferences(
      "kiravo-preferences 1\ntrigger-note = 122\nstrum-gap-ms = -1\nlanguage = fr\nstrum = up\n"
      "press-velocity = 0\ninstrument = 129\npress-velocity = 80\n");
  Preferences expected;
  // "strum = up" is the one line accepted here, so it alone differs from the defaults and has no
  // note below.
  expected.strum = StrumStyle::Up;
  EXPECT_EQ(read.preferences, expected);
  EXPECT_EQ(
      read.ignored,
      (std::vector<std::string>{
          "Zeile 2: „trigger-note = 122“ ist ungültig (erlaubt: 0 bis 121); es gilt der "
          "Standardwert 36.",
          "Zeile 3: „strum-gap-ms = -1“ ist ungültig (erlaubt: 0 bis 100); es gilt der "
          "Standardwert 30.",
          "Zeile 4: „language = fr“ ist ungültig (erlaubt: de, en); es gilt der Standardwert "
          "de.",
          "Zeile 6: „press-velocity = 0“ ist ungültig (erlaubt: 1 bis 127); es gilt der "
          "Standardwert 127.",
          "Zeile 7: „instrument = 129“ ist ungültig (erlaubt: 0 bis 128); es gilt der "
          "Standardwert 0.",
          "Zeile 8: „press-velocity“ steht schon in Zeile 6; diese Zeile wurde übergangen."}));
}

}  // namespace
}  // namespace kiravo
