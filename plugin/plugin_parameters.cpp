// The parameter table and the way between parameter values, board values and board files.
#include "plugin/plugin_parameters.h"

#include <algorithm>
#include <cmath>

#include "board/form_template.h"
#include "harmony/chord_catalogue.h"
#include "harmony/voicing.h"
#include "midi/strum.h"

namespace kiravo {

namespace {

// Leading spaces are cut from each label, so "  x" becomes "x". A label that is empty or only
// spaces has no first character to cut to and stays as it is, which keeps the number of labels
// equal to the number of items.
std::vector<std::string> Items(std::span<const std::string_view> items) {
  std::vector<std::string> labels;
  for (std::string_view item : items) {
    const std::size_t first = item.find_first_not_of(' ');
    labels.emplace_back(first == std::string_view::npos ? item : item.substr(first));
  }
  return labels;
}

// A selector's items as the window's lists show them.
std::vector<std::string> SelectorItems(int id) {
  // The first control with this id wins. An id the template lacks gives an empty list, which a
  // parameter row takes as a plain number without labels.
  for (const ControlTemplate& control : FormTemplate) {
    if (control.id == id) return Items(control.items);
  }
  return {};
}

// A chord-type list names its types on the chord's own root, which moves with the board: the
// parameter shows the type's name in the major list and the minor list. The minor list is the
// shorter: past its end a minor chord plays its first type, as on the board.
std::vector<std::string> ChordTypeLabels() {
  std::vector<std::string> labels;
  // The loop runs to MaxChordTypeCount so that each value of the parameter gets a label. The bound
  // checks come before the indexing: a list that has ended shows "-" instead of being read past
  // its end.
  for (std::size_t i = 0; i < MaxChordTypeCount; ++i) {
    const std::string major(i < MajorChordTypeCount ? TheChordCatalogue.major[i].name : "-");
    const std::string minor(i < MinorChordTypeCount ? TheChordCatalogue.minor[i].name : "-");
    labels.push_back(major + " / " + minor);
  }
  return labels;
}

// The start value 0 is written out here, while ParameterRanges takes it from
// BoardValue::chordTypes. A board that starts with another chord type needs the change in this row
// too.
PluginParameterInfo ChordTypeRow(std::string_view symbol, std::string_view name) {
  return {symbol, name, 0, static_cast<int>(MaxChordTypeCount) - 1, 0, "", false, false,
          ChordTypeLabels()};
}

// The slot is the index into BoardValue::variants and supplies the start value; the selector id
// supplies only the labels. Both have to name the same panel, or the row shows one panel's labels
// with another's start.
PluginParameterInfo Variant(std::string_view symbol, std::string_view name, int selector,
                            std::size_t slot) {
  return {symbol, name, 0, static_cast<int>(FunctionVariantCount) - 1,
          static_cast<int>(BoardValue{}.variants[slot]), "", false, false,
          SelectorItems(selector)};
}

}  // namespace

std::vector<PluginParameterInfo> PluginParameterInfos() {
  const BoardValue start;
  std::vector<std::string> channels;
  // Labels count from 1 but values from 0: value 0 shows "1", and the highest value,
  // ChannelItemCount - 1, shows ChannelItemCount.
  for (int channel = 1; channel <= ChannelItemCount; ++channel) {
    channels.push_back(std::to_string(channel));
  }
  // A row's position is its PluginParameter number, as nothing in the row itself holds the number;
  // a row out of place would describe another parameter. Bounds and start values stand a second
  // time in ParameterRanges, partly as plain numbers: the 8 for the octave and the 14 for the
  // channel there have to agree with OctaveItemCount - 1 and ChannelItemCount - 1 here.
  std::vector<PluginParameterInfo> rows = {
      {"key", "Tonart", 0, 11, start.keyPosition, "", false, false, Items(KeyListNames)},
      {"scale_kind", "Kadenzfunktion", 0, static_cast<int>(ScaleKindCount) - 1,
       static_cast<int>(start.scaleKind), "", false, false, Items(ScaleKindItems)},
      Variant("sub_left", "Subdominante links", ids::SubdominantLeftVariant, 0),
      Variant("sub_right", "Subdominante rechts", ids::SubdominantRightVariant, 1),
      Variant("dom_left", "Dominante links", ids::DominantLeftVariant, 2),
      Variant("dom_right", "Dominante rechts", ids::DominantRightVariant, 3),
      ChordTypeRow("chord_tonic", "Akkord Tonika"),
      ChordTypeRow("chord_sub_left", "Akkord Subdominante links"),
      ChordTypeRow("chord_sub_right", "Akkord Subdominante rechts"),
      ChordTypeRow("chord_dom_left", "Akkord Dominante links"),
      ChordTypeRow("chord_dom_right", "Akkord Dominante rechts"),
      ChordTypeRow("chord_parallel", "Akkord Parallele"),
      {"voicing", "Lage", 0, static_cast<int>(VoicingItems.size()) - 1,
       static_cast<int>(start.voicings[0]), "", false, false, Items(VoicingItems)},
      {"octave", "Oktave", 0, OctaveItemCount - 1, start.octave, "", false, false,
       SelectorItems(ids::MidiOctave)},
      {"channel", "Kanal", 0, ChannelItemCount - 1, start.channel, "", false, false, channels},
      {"trigger_note", "Tiefste Trigger-Note", 0, MaxLowestTrigger, DefaultLowestTrigger, "",
       false, false, {}},
      {"strum", "Anschlag", 0, static_cast<int>(StrumStyleItems.size()) - 1, 0, "", false,
       false, Items(StrumStyleItems)},
      {"strum_ms", "Anschlag-Abstand", 0, static_cast<int>(LongestStrumGap.count()),
       static_cast<int>(DefaultStrumGap.count()), "ms", false, false, {}},
      {"pass_through", "Durchreichen", 0, 1, 1, "", true, false, {}},
      {"sounding", "Klingt", 0, static_cast<int>(ChordPanelCount), 0, "", false, true, {}},
      {"heard_root", "Gehört: Grundton", -1, 11, -1, "", false, true, {}},
      {"heard_type", "Gehört: Akkordtyp", -1,
       static_cast<int>(MajorChordTypeCount + MinorChordTypeCount) - 1, -1, "", false, true, {}},
      {"heard_panel", "Gehört: Feld", 0, static_cast<int>(ChordPanelCount), 0, "", false, true, {}},
      {"progression", "Akkordfolge", 0, 1, 0, "", true, false, {}},
  };
  return rows;
}

// Turns a host's float into a whole number inside the parameter's range. For ParamKey with 0 to
// 11, 4.5 gives 5, 11.6 gives 11 and -3 gives 0. An index past the table gives 0.
int ClampParameter(std::size_t index, float value) {
  if (index >= ParameterRanges.size()) return 0;
  const ParameterRange& range = ParameterRanges[index];
  // This has to come before the clamp: NaN compares false with both bounds and would pass through
  // std::clamp into lround, which has no defined result for it. Infinities give the start value
  // too, not the nearer bound.
  if (!std::isfinite(value)) return range.start;
  const float clamped =
      std::clamp(value, static_cast<float>(range.minimum), static_cast<float>(range.maximum));
  return static_cast<int>(std::lround(clamped));
}

PluginValues StartValues() {
  PluginValues values{};
  // The outputs are filled as well; the heard root and the heard type start at -1.
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = ParameterRanges[i].start;
  return values;
}

// The values are cast to their enums unchecked, so they must already be in range, as
// ClampParameter and StartValues leave them. ParamVoicing is not read here: the caller decides
// what stands in the voicings array.
BoardValue BoardOfValues(const PluginValues& values,
                         const std::array<Voicing, ChordPanelCount>& voicings) {
  BoardValue board;
  board.keyPosition = values[ParamKey];
  board.scaleKind = static_cast<ScaleKind>(values[ParamScaleKind]);
  for (std::size_t i = 0; i < board.variants.size(); ++i) {
    // Needs the four variant parameters to stand together in the order of BoardValue::variants: i
    // = 2 reads ParamDomLeft. The chord types below rely on the same from ParamChordTonic on.
    board.variants[i] = static_cast<FunctionVariant>(values[ParamSubLeft + i]);
  }
  for (std::size_t i = 0; i < board.chordTypes.size(); ++i) {
    board.chordTypes[i] = values[ParamChordTonic + i];
  }
  board.voicings = voicings;
  board.channel = values[ParamChannel];
  board.octave = values[ParamOctave];
  return board;
}

LiveSettings SettingsOfValues(const PluginValues& values,
                              const std::array<Voicing, ChordPanelCount>& voicings,
                              double sampleRate) {
  LiveSettings settings;
  settings.board = BoardOfValues(values, voicings);
  settings.lowestTrigger = values[ParamTriggerNote];
  settings.strum = static_cast<StrumStyle>(values[ParamStrum]);
  // The gap is held in frames, so it fits this sample rate only; after a change of rate the
  // settings have to be made again.
  settings.strumGapFrames = StrumGapFrames(values[ParamStrumMs], sampleRate);
  settings.passThrough = values[ParamPassThrough] != 0;
  return settings;
}

// The way back from BoardOfValues. Each number goes through ClampParameter, so a board with
// numbers out of range still leaves values that can be cast safely to their enums.
void SetBoardValues(PluginValues& values, const BoardValue& board) {
  values[ParamKey] = ClampParameter(ParamKey, static_cast<float>(board.keyPosition));
  values[ParamScaleKind] =
      ClampParameter(ParamScaleKind, static_cast<float>(static_cast<int>(board.scaleKind)));
  for (std::size_t i = 0; i < board.variants.size(); ++i) {
    values[ParamSubLeft + i] =
        ClampParameter(ParamSubLeft + i, static_cast<float>(static_cast<int>(board.variants[i])));
  }
  for (std::size_t i = 0; i < board.chordTypes.size(); ++i) {
    values[ParamChordTonic + i] =
        ClampParameter(ParamChordTonic + i, static_cast<float>(board.chordTypes[i]));
  }
  // One parameter can't hold a voicing per panel, so the first panel's stands for them all. A
  // caller that wants to keep differing voicings has to carry board.voicings along itself and hand
  // them to BoardOfValues.
  values[ParamVoicing] =
      ClampParameter(ParamVoicing, static_cast<float>(static_cast<int>(board.voicings[0])));
  values[ParamChannel] = ClampParameter(ParamChannel, static_cast<float>(board.channel));
  values[ParamOctave] = ClampParameter(ParamOctave, static_cast<float>(board.octave));
}

BoardFile PluginStateFile(std::string_view text) {
  BoardFileRead read = ReadBoardFile(text);
  // Whatever the reader has put into read.file is dropped when the text isn't recognised.
  if (!read.recognised) return {};
  return read.file;
}

}  // namespace kiravo
