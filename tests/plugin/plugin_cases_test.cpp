// One table of cases for the plugin, run through each format's host: what goes out of the plugin
// is what the board's computation plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <iterator>
#include <string>
#include <tuple>

#include "board/board_display.h"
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
         EXPECT_EQ(symbols.back(), "heard_panel");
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
