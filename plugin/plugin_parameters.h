// The plugin's parameters: symbols, ranges, defaults and German item labels, in the order saved
// sessions depend on. Plain data, without the plugin framework.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_value.h"
#include "board/live_core.h"
#include "board/storage/board_file.h"
#include "harmony/chord_catalogue.h"
#include "harmony/voicing.h"
#include "midi/strum.h"

namespace kiravo {

enum PluginParameter : std::size_t {
  ParamKey,
  ParamScaleKind,
  ParamSubLeft,
  ParamSubRight,
  ParamDomLeft,
  ParamDomRight,
  ParamChordTonic,
  ParamChordSubLeft,
  ParamChordSubRight,
  ParamChordDomLeft,
  ParamChordDomRight,
  ParamChordParallel,
  ParamVoicing,
  ParamOctave,
  ParamChannel,
  ParamTriggerNote,
  ParamStrum,
  ParamStrumMs,
  ParamPassThrough,
  ParamSounding,  // the outputs: the panel whose chord sounds last,
  ParamHeardRoot,   // and what the input plays besides the triggers: its root,
  ParamHeardType,   // its type (the major list first, then the minor list),
  ParamHeardPanel,  // the panel whose chord it is
  ParamProgression,  // an input after the outputs, whose numbers hosts already keep
  PluginParameterCount,
};

struct PluginParameterInfo {
  std::string_view symbol;
  std::string_view name;
  int minimum;
  int maximum;
  int start;  // the value of the board Kiravo starts with
  std::string_view unit;
  bool toggle = false;
  bool output = false;
  std::vector<std::string> items;  // labels of min..max; empty: a plain number
};

struct ParameterRange {
  int minimum;
  int maximum;
  int start;
};
// Without allocation, for the audio thread: the ranges of PluginParameterInfos.
inline constexpr std::array<ParameterRange, PluginParameterCount> ParameterRanges = [] {
  const BoardValue board;
  std::array<ParameterRange, PluginParameterCount> ranges{};
  ranges[ParamKey] = {0, 11, board.keyPosition};
  ranges[ParamScaleKind] = {0, static_cast<int>(ScaleKindCount) - 1,
                            static_cast<int>(board.scaleKind)};
  for (std::size_t i = 0; i < board.variants.size(); ++i) {
    ranges[ParamSubLeft + i] = {0, static_cast<int>(FunctionVariantCount) - 1,
                                static_cast<int>(board.variants[i])};
  }
  for (std::size_t i = 0; i < board.chordTypes.size(); ++i) {
    ranges[ParamChordTonic + i] = {0, static_cast<int>(MaxChordTypeCount) - 1, board.chordTypes[i]};
  }
  ranges[ParamVoicing] = {0, static_cast<int>(VoicingItems.size()) - 1,
                          static_cast<int>(board.voicings[0])};
  ranges[ParamOctave] = {0, 8, board.octave};
  ranges[ParamChannel] = {0, 14, board.channel};
  ranges[ParamTriggerNote] = {0, MaxLowestTrigger, DefaultLowestTrigger};
  ranges[ParamStrum] = {0, static_cast<int>(StrumStyleItems.size()) - 1, 0};
  ranges[ParamStrumMs] = {0, static_cast<int>(LongestStrumGap.count()),
                          static_cast<int>(DefaultStrumGap.count())};
  ranges[ParamPassThrough] = {0, 1, 1};
  ranges[ParamSounding] = {0, static_cast<int>(ChordPanelCount), 0};
  ranges[ParamHeardRoot] = {-1, 11, -1};
  ranges[ParamHeardType] = {-1, static_cast<int>(MajorChordTypeCount + MinorChordTypeCount) - 1, -1};
  ranges[ParamHeardPanel] = {0, static_cast<int>(ChordPanelCount), 0};
  ranges[ParamProgression] = {0, 1, 0};
  return ranges;
}();

// Whether the host reads the parameter rather than sets it.
constexpr bool IsOutputParameter(std::size_t index) {
  return index == ParamSounding || index == ParamHeardRoot || index == ParamHeardType ||
         index == ParamHeardPanel;
}

// One row per parameter in the order of PluginParameter.
std::vector<PluginParameterInfo> PluginParameterInfos();

// The parameters' values as whole numbers, each inside its range.
using PluginValues = std::array<int, PluginParameterCount>;
int ClampParameter(std::size_t index, float value);
PluginValues StartValues();

// The board a set of values plays; per-panel voicings where the state brought its own, the
// one `voicing` value otherwise.
BoardValue BoardOfValues(const PluginValues& values,
                         const std::array<Voicing, ChordPanelCount>& voicings);
// What the core plays with these values at this sample rate.
LiveSettings SettingsOfValues(const PluginValues& values,
                              const std::array<Voicing, ChordPanelCount>& voicings,
                              double sampleRate);
// The board part of the values from a board file's board; the rest stays.
void SetBoardValues(PluginValues& values, const BoardValue& board);

// The state text: a board file. A text that is no board file gives the start-up board.
BoardFile PluginStateFile(std::string_view text);

}  // namespace kiravo
