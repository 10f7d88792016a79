// One table of cases for the plugin, run through each format's host: what goes out of the plugin
// is what the board's computation plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <iterator>
#include <stdexcept>
#include <string>
#include <tuple>

#include "board/board_display.h"
#include "board/progression.h"
#include "board/storage/board_file.h"
#include "plugin/plugin_parameters.h"
#include "tests/plugin/clap_host.h"
#include "tests/plugin/lv2_host.h"

namespace kiravo {
namespace {

using Events = std::vector<LiveEvent>;

std::vector<int16_t> NotesOn(const Events& events) {
  std::vector<int16_t> notes;
  for (const LiveEvent& e : events) {
    if ((e.message.status & 0xF0) == 0x90 && e.message.data2 > 0) notes.push_back(e.message.data1);
  }
  return notes;
}
std::size_t CountOffs(const Events& events) {
  return static_cast<std::size_t>(std::count_if(events.begin(), events.end(), [](const LiveEvent& e) {
    return (e.message.status & 0xF0) == 0x80 || ((e.message.status & 0xF0) == 0x90 && e.message.data2 == 0);
  }));
}

// The notes a press of trigger `slot` plays on the board, after `previous`.
std::vector<int16_t> Expected(const BoardValue& board, std::size_t slot,
                              const std::vector<int16_t>& previous) {
  BoardLook look;
  look.previous = previous;
  return ComputeBoard(board, look).panels[*PanelIndex(ChordPanelIds[slot])].notes;
}

ShortMessage On(int note, int velocity = 100) { return NoteOnMessage(0, static_cast<int16_t>(note), static_cast<uint8_t>(velocity)); }
ShortMessage Off(int note) { return NoteOffMessage(0, static_cast<int16_t>(note), 0); }

// The state with a progression in its board file, in the format's own state text: the lines in
// place of the progression's lines it had.
std::string WithProgression(const std::string& state, const std::string& lines) {
  const std::string anchor = "note-names = sharps\n";
  std::string text = state;
  for (const std::string key : {"\nprogression = ", "\ntempo = ", "\nloop = "}) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key)) {
      text.erase(at + 1, text.find('\n', at + 1) - at);
    }
  }
  const std::size_t at = text.find(anchor);
  if (at == std::string::npos) throw std::runtime_error("no board file in the state");
  text.insert(at + anchor.size(), lines);
  return text;
}

// A message and its frame counted from the transport's start.
struct Played {
  uint64_t frame;
  ShortMessage message;
};
using Playback = std::vector<Played>;

// Blocks of `block` frames until `total` frames have run.
Playback RunFrames(TestPluginHost& host, uint64_t total, uint32_t block, uint64_t& clock) {
  Playback played;
  for (uint64_t end = clock + total; clock < end;) {
    const auto frames = static_cast<uint32_t>(std::min<uint64_t>(block, end - clock));
    for (const LiveEvent& e : host.Run({}, frames)) played.push_back({clock + e.frame, e.message});
    clock += frames;
  }
  return played;
}

bool IsOn(const ShortMessage& m) { return (m.status & 0xF0) == 0x90 && m.data2 > 0; }
bool IsOff(const ShortMessage& m) {
  return (m.status & 0xF0) == 0x80 || ((m.status & 0xF0) == 0x90 && m.data2 == 0);
}
// Note-ons without their note-off yet.
int OpenNotes(const Playback& played) {
  int open = 0;
  for (const Played& p : played) open += IsOn(p.message) ? 1 : IsOff(p.message) ? -1 : 0;
  return open;
}

// The chords' onsets: each frame where note-ons start after a silence, with the notes struck there.
struct Onset {
  uint64_t frame;
  std::vector<int16_t> notes;
  friend bool operator==(const Onset&, const Onset&) = default;
};
std::vector<Onset> Onsets(const Playback& played) {
  std::vector<Onset> onsets;
  for (const Played& p : played) {
    if (!IsOn(p.message)) continue;
    if (onsets.empty() || onsets.back().frame != p.frame) onsets.push_back({p.frame, {}});
    onsets.back().notes.push_back(p.message.data1);
  }
  for (Onset& onset : onsets) std::sort(onset.notes.begin(), onset.notes.end());
  return onsets;
}

// What the board's computation plays for these tokens, a chord per step, sorted.
std::vector<std::vector<int16_t>> ChordsOf(const BoardValue& board, const std::string& tokens) {
  std::vector<std::vector<int16_t>> chords;
  for (const MarkedChord& chord : ProgressionChords(board, {}, ParseProgression(tokens).steps)) {
    std::vector<int16_t> notes = chord.notes;
    std::sort(notes.begin(), notes.end());
    chords.push_back(notes);
  }
  return chords;
}

// Eight one-beat steps across the line into bar 2.
constexpr const char* EightSteps = "T:1 S:1 D:1 T:1 Tp:1 S(p):1 D:1 T:1";
constexpr uint64_t BeatFrames = 24000;  // at 120 BPM, 48 kHz

// The progression in a fresh instance, switched on, the transport rolling from bar 1 at 120 BPM.
void StartProgression(TestPluginHost& host, const std::string& tokens, const std::string& more = "") {
  host.RestoreState(WithProgression(host.SaveState(), "progression = " + tokens + "\n" + more));
  host.Set("progression", 1);
  host.Transport().Set(true, 120, 0);
}

// Eight steps on a board set by the parameters: every onset on its beat, each the board's chord,
// velocity 100; every chord ends before the next.
void ProgressionOnTheBeats(TestPluginHost& host) {
  StartProgression(host, EightSteps);
  host.Set("key", 2);
  host.Set("voicing", 5);  // Nah an der vorigen: each step after the one before
  BoardValue board;
  board.keyPosition = 2;
  board.voicings.fill(Voicing::Nearest);
  uint64_t clock = 0;
  const Playback played = RunFrames(host, 8 * BeatFrames + 1000, 256, clock);
  const std::vector<Onset> onsets = Onsets(played);
  const std::vector<std::vector<int16_t>> chords = ChordsOf(board, EightSteps);
  ASSERT_EQ(onsets.size(), chords.size());
  for (std::size_t i = 0; i < onsets.size(); ++i) {
    EXPECT_EQ(onsets[i].frame, i * BeatFrames) << "step " << i;
    EXPECT_EQ(onsets[i].notes, chords[i]) << "step " << i;
  }
  int open = 0;
  uint64_t lastOnset = 0;
  for (const Played& p : played) {
    if (IsOn(p.message)) {
      EXPECT_EQ(p.message.data2, 100);
      EXPECT_EQ(p.message.status & 0x0F, 0);
      // The chord before has ended when the next one starts.
      if (p.frame != lastOnset) {
        EXPECT_EQ(open, 0) << "at frame " << p.frame;
      }
      lastOnset = p.frame;
    }
    open += IsOn(p.message) ? 1 : IsOff(p.message) ? -1 : 0;
  }
}

struct PluginCase {
  std::string name;
  std::function<void(TestPluginHost&)> run;
};

// Each trigger in turn on a board set through the parameters: its chord, then all its note-offs.
// `previous` is the chord the plugin played last, for Nah an der vorigen.
void AllTriggers(TestPluginHost& host, const BoardValue& board,
                 std::vector<int16_t>& previous) {
  for (std::size_t slot = 0; slot < ChordPanelCount; ++slot) {
    const Events ons = host.Run({{10, On(36 + static_cast<int>(slot))}}, 256);
    const std::vector<int16_t> expected = Expected(board, slot, previous);
    EXPECT_EQ(NotesOn(ons), expected) << "trigger " << slot;
    for (const LiveEvent& e : ons) EXPECT_EQ(e.frame, 10u);
    EXPECT_EQ(host.Get("sounding"), static_cast<float>(slot + 1));
    const Events offs = host.Run({{3, Off(36 + static_cast<int>(slot))}}, 256);
    EXPECT_EQ(CountOffs(offs), expected.size());
    previous = expected;
  }
}

const std::vector<PluginCase>& Cases() {
  static const std::vector<PluginCase> cases = {
      // Saved sessions find the parameters by these symbols and this order.
      {"ParametersInTheirOrder", [](TestPluginHost& host) {
         std::vector<std::string> symbols;
         for (const PluginParameterInfo& info : PluginParameterInfos()) {
           symbols.emplace_back(info.symbol);
         }
         EXPECT_EQ(host.Symbols(), symbols);
         EXPECT_EQ(symbols.front(), "key");
         EXPECT_EQ(symbols[ParamHeardPanel], "heard_panel");
         EXPECT_EQ(symbols.back(), "progression");
       }},
      // What the input plays besides the triggers: G B D is the dominant's chord; its notes
      // still pass through; the reading stays after they end, the panel goes with them.
      {"HeardChordOutputs", [](TestPluginHost& host) {
         host.Run({}, 256);  // an output port holds the plugin's value once a block has run
         EXPECT_EQ(host.Get("heard_root"), -1.0f);
         EXPECT_EQ(host.Get("heard_type"), -1.0f);
         const Events passed = host.Run({{0, On(55)}, {1, On(59)}, {2, On(62)}}, 256);
         EXPECT_EQ(passed.size(), 3u);
         EXPECT_EQ(host.Get("heard_root"), 7.0f);
         EXPECT_EQ(host.Get("heard_type"), 0.0f);  // "dur", the major list's first
         EXPECT_EQ(host.Get("heard_panel"), 5.0f);
         host.Run({{0, On(64)}}, 256);  // A m7 over G: another reading, on no panel's root
         host.Run({{0, Off(55)}, {1, Off(59)}, {2, Off(62)}, {3, Off(64)}}, 256);
         EXPECT_EQ(host.Get("heard_panel"), 0.0f);
         EXPECT_GE(host.Get("heard_root"), 0.0f);
       }},
      {"StartUpBoardTriggers", [](TestPluginHost& host) {
         std::vector<int16_t> previous;
         AllTriggers(host, BoardValue{}, previous);
       }},
      {"FSharpHarmonicMinorEveryVoicing",
       [](TestPluginHost& host) {
         std::vector<int16_t> previous;
         for (int voicing = 0; voicing < 6; ++voicing) {
           BoardValue board;
           board.keyPosition = 6;
           board.scaleKind = ScaleKind::HarmonicMinor;
           board.voicings.fill(static_cast<Voicing>(voicing));
           host.Set("key", 6);
           host.Set("scale_kind", 2);
           host.Set("voicing", static_cast<float>(voicing));
           SCOPED_TRACE("voicing " + std::to_string(voicing));
           AllTriggers(host, board, previous);
         }
       }},
      {"SustainHoldsTheEnding",
       [](TestPluginHost& host) {
         host.Run({{0, ControlChangeMessage(0, 64, 127)}, {1, On(36)}, {2, Off(36)}}, 256);
         const Events up = host.Run({{5, ControlChangeMessage(0, 64, 0)}}, 256);
         EXPECT_EQ(CountOffs(up), 3u);
         EXPECT_EQ(host.Get("sounding"), 0.0f);
       }},
      {"PassThroughOnAndOff",
       [](TestPluginHost& host) {
         host.Set("channel", 3);
         EXPECT_EQ(host.Run({{7, NoteOnMessage(5, 80, 90)}}, 256),
                   (Events{{7, NoteOnMessage(3, 80, 90)}}));
         host.Set("pass_through", 0);
         EXPECT_TRUE(host.Run({{1, ControlChangeMessage(0, 7, 100)}}, 256).empty());
         EXPECT_EQ(host.Run({{2, NoteOffMessage(5, 80, 0)}}, 256),
                   (Events{{2, NoteOffMessage(3, 80, 0)}}));
       }},
      {"ParameterChangeWhileHeldLeavesNoStuckNote",
       [](TestPluginHost& host) {
         const Events ons = host.Run({{0, On(40)}}, 256);
         host.Set("key", 7);
         host.Set("octave", 2);
         host.Set("channel", 9);
         const Events offs = host.Run({{4, Off(40)}}, 256);
         ASSERT_EQ(offs.size(), ons.size());
         for (std::size_t i = 0; i < ons.size(); ++i) {
           EXPECT_EQ(offs[i].message.data1, ons[i].message.data1);
           EXPECT_EQ(offs[i].message.status & 0x0F, ons[i].message.status & 0x0F);
         }
         BoardValue g;
         g.keyPosition = 7;
         g.octave = 2;
         EXPECT_EQ(NotesOn(host.Run({{0, On(36)}}, 256)), Expected(g, 0, {}));
       }},
      {"StrumAcrossABlockBoundary",
       [](TestPluginHost& host) {
         host.Set("strum", 1);
         host.Set("strum_ms", 5);  // 240 frames at 48 kHz
         const Events first = host.Run({{200, On(36)}}, 256);
         const Events second = host.Run({}, 256);
         ASSERT_EQ(first.size(), 1u);
         EXPECT_EQ(first[0], (LiveEvent{200, NoteOnMessage(0, 60, 100)}));
         EXPECT_EQ(second, (Events{{184, NoteOnMessage(0, 64, 100)}}));
         EXPECT_EQ(host.Run({}, 256), (Events{{168, NoteOnMessage(0, 67, 100)}}));
       }},
      {"StateSaveAndRestore",
       [](TestPluginHost& host) {
         host.Set("key", 9);
         host.Set("scale_kind", 1);
         host.Set("chord_tonic", 3);
         host.Run({}, 64);
         const std::string state = host.SaveState();
         EXPECT_NE(state.find("kiravo-board 1"), std::string::npos);
         host.RestoreState(state);
         host.Set("key", 9);
         host.Set("scale_kind", 1);
         host.Set("chord_tonic", 3);
         BoardValue board;
         board.keyPosition = 9;
         board.scaleKind = ScaleKind::NaturalMinor;
         board.chordTypes[0] = 3;
         EXPECT_EQ(NotesOn(host.Run({{0, On(36)}}, 256)), Expected(board, 0, {}));
       }},
      {"ProgressionOnTheTransportsBeats", ProgressionOnTheBeats},
      // Some LV2 hosts tell the position only when the transport starts or jumps: the plugin
      // counts on from there, across the bar line too.
      {"ProgressionOnTheBeatsWithPositionOnlyAtTheStart",
       [](TestPluginHost& host) {
         host.SetPositionEveryBlock(false);
         ProgressionOnTheBeats(host);
       }},
      // A transport that starts in bar 2 halfway through beat 2 plays that beat's step at
      // once, and the next on the next beat.
      {"ProgressionStartsWhereTheTransportStands",
       [](TestPluginHost& host) {
         StartProgression(host, EightSteps);
         host.Transport().Set(true, 120, 5.5);
         uint64_t clock = 0;
         const std::vector<Onset> onsets = Onsets(RunFrames(host, 2 * BeatFrames, 256, clock));
         const std::vector<std::vector<int16_t>> chords = ChordsOf(BoardValue{}, EightSteps);
         ASSERT_GE(onsets.size(), 2u);
         EXPECT_EQ(onsets[0], (Onset{0, chords[5]}));
         EXPECT_EQ(onsets[1], (Onset{BeatFrames / 2, chords[6]}));
       }},
      // A fresh instance has the first cadence to play, a bar a step; a state without a
      // progression has none.
      {"AFreshInstancePlaysTheFirstCadence",
       [](TestPluginHost& host) {
         const std::vector<std::vector<int16_t>> chords = ChordsOf(BoardValue{}, "T S D T");
         host.Set("progression", 1);
         host.Transport().Set(true, 120, 0);
         uint64_t clock = 0;
         const std::vector<Onset> onsets = Onsets(RunFrames(host, 16 * BeatFrames, 256, clock));
         ASSERT_EQ(onsets.size(), 4u);
         for (std::size_t i = 0; i < onsets.size(); ++i) {
           EXPECT_EQ(onsets[i], (Onset{4 * i * BeatFrames, chords[i]})) << "step " << i;
         }
         host.RestoreState(WithProgression(host.SaveState(), ""));
         host.Transport().Set(true, 120, 0);
         clock = 0;
         EXPECT_TRUE(Onsets(RunFrames(host, 4 * BeatFrames, 256, clock)).empty());
       }},
      // T-S-D-T in loop starts again on beat 5; once, it ends after beat 4.
      {"ProgressionInLoopAndOnce",
       [](TestPluginHost& host) {
         const std::string cadence = "T:1 S:1 D:1 T:1";
         const std::vector<std::vector<int16_t>> chords = ChordsOf(BoardValue{}, cadence);
         StartProgression(host, cadence, "loop = on\n");
         uint64_t clock = 0;
         const std::vector<Onset> looped = Onsets(RunFrames(host, 8 * BeatFrames, 256, clock));
         ASSERT_EQ(looped.size(), 8u);
         for (std::size_t i = 0; i < looped.size(); ++i) {
           EXPECT_EQ(looped[i], (Onset{i * BeatFrames, chords[i % 4]})) << "beat " << i;
         }
         StartProgression(host, cadence);
         clock = 0;
         const Playback once = RunFrames(host, 8 * BeatFrames, 256, clock);
         EXPECT_EQ(Onsets(once).size(), 4u);
         EXPECT_EQ(OpenNotes(once), 0);
       }},
      // Triggers played while the progression runs: one stream in frame order, as hosts want it.
      {"TriggersAndProgressionInFrameOrder",
       [](TestPluginHost& host) {
         StartProgression(host, EightSteps);
         uint64_t clock = 0;
         RunFrames(host, 93 * 256, 256, clock);  // the next block holds beat 2 at its frame 192
         const Events block = host.Run({{10, On(38)}, {250, Off(38)}}, 256);
         ASSERT_FALSE(NotesOn(block).empty());
         EXPECT_TRUE(std::is_sorted(block.begin(), block.end(), [](const LiveEvent& a, const LiveEvent& b) {
           return a.frame < b.frame;
         }));
         EXPECT_TRUE(std::any_of(block.begin(), block.end(), [](const LiveEvent& e) { return e.frame == 192; }));
         EXPECT_TRUE(std::any_of(block.begin(), block.end(), [](const LiveEvent& e) { return e.frame == 10; }));
       }},
      {"TransportStopEndsEveryNoteInThatBlock",
       [](TestPluginHost& host) {
         StartProgression(host, EightSteps);
         uint64_t clock = 0;
         const Playback rolled = RunFrames(host, BeatFrames + 5000, 256, clock);
         ASSERT_GT(OpenNotes(rolled), 0);
         host.Transport().Set(false, 120, host.Transport().Beat());
         const Events stop = host.Run({}, 256);
         EXPECT_EQ(CountOffs(stop), static_cast<std::size_t>(OpenNotes(rolled)));
         EXPECT_TRUE(NotesOn(stop).empty());
         EXPECT_TRUE(RunFrames(host, 2 * BeatFrames, 256, clock).empty());
       }},
      {"SwitchedOffTheProgressionEndsItsNotes",
       [](TestPluginHost& host) {
         StartProgression(host, EightSteps);
         uint64_t clock = 0;
         const Playback rolled = RunFrames(host, 2 * BeatFrames + 300, 256, clock);
         ASSERT_GT(OpenNotes(rolled), 0);
         host.Set("progression", 0);
         const Events off = host.Run({}, 256);
         EXPECT_EQ(CountOffs(off), static_cast<std::size_t>(OpenNotes(rolled)));
         EXPECT_TRUE(RunFrames(host, 2 * BeatFrames, 256, clock).empty());
       }},
      {"DeactivationEndsTheProgressionsChord",
       [](TestPluginHost& host) {
         StartProgression(host, EightSteps);
         uint64_t clock = 0;
         const Playback rolled = RunFrames(host, 3 * BeatFrames + 300, 256, clock);
         ASSERT_GT(OpenNotes(rolled), 0);
         host.Deactivate();
         host.Activate();
         EXPECT_EQ(CountOffs(host.Run({}, 256)), static_cast<std::size_t>(OpenNotes(rolled)));
       }},
      // Off by default, the switch plays nothing however the transport rolls.
      {"ProgressionSwitchIsOffAtStart",
       [](TestPluginHost& host) {
         StartProgression(host, EightSteps);
         host.Set("progression", 0);
         uint64_t clock = 0;
         EXPECT_TRUE(RunFrames(host, 2 * BeatFrames, 256, clock).empty());
         EXPECT_EQ(PluginParameterInfos()[ParamProgression].start, 0);
         EXPECT_TRUE(PluginParameterInfos()[ParamProgression].toggle);
       }},
      // The state's progression, tempo and loop come back with the next save.
      {"StateKeepsTheProgression",
       [](TestPluginHost& host) {
         host.RestoreState(WithProgression(host.SaveState(),
                                           "progression = T:4 S(p):2 D:4 T:4\ntempo = 90\nloop = on\n"));
         const std::string saved = host.SaveState();
         EXPECT_NE(saved.find("progression = T:4 S(p):2 D:4 T:4"), std::string::npos) << saved;
         EXPECT_NE(saved.find("tempo = 90"), std::string::npos);
         EXPECT_NE(saved.find("loop = on"), std::string::npos);
       }},
      {"DeactivationEndsEveryChord",
       [](TestPluginHost& host) {
         const Events ons = host.Run({{0, On(36)}, {0, On(38)}}, 256);
         host.Deactivate();
         host.Activate();
         EXPECT_EQ(CountOffs(host.Run({}, 256)), ons.size());
       }},
  };
  return cases;
}

// Each case in a fresh instance of each format.
struct Format {
  const char* name;
  std::unique_ptr<TestPluginHost> (*load)(const std::string&);
  const char* file;
};
const Format Formats[] = {{"Lv2", &LoadLv2, KIRAVO_LV2_BUNDLE_DIR}, {"Clap", &LoadClap, KIRAVO_CLAP_FILE}};

class PluginCases : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(PluginCases, Runs) {
  const auto [format, index] = GetParam();
  std::unique_ptr<TestPluginHost> host = Formats[format].load(Formats[format].file);
  Cases()[index].run(*host);
}

INSTANTIATE_TEST_SUITE_P(
    Plugin, PluginCases,
    ::testing::Combine(::testing::Range<std::size_t>(0, std::size(Formats)),
                       ::testing::Range<std::size_t>(0, Cases().size())),
    [](const auto& info) {
      return std::string(Formats[std::get<0>(info.param)].name) + "_" +
             Cases()[std::get<1>(info.param)].name;
    });

}  // namespace
}  // namespace kiravo
