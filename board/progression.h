// A progression of the board's chord panels: steps that are functions of the key (a panel and the
// variant it plays) with lengths in beats, their tokens, the common cadences, and the chords and
// files the board's one computation makes of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_display.h"
#include "board/board_value.h"
#include "board/control_ids.h"
#include "harmony/function_variants.h"
#include "midi/standard_midi_file.h"
#include "midi/step_sequencer.h"
#include "midi/strum.h"

namespace kiravo {

inline constexpr std::size_t MaxProgressionSteps = SequencerMaxSteps;
inline constexpr int MinStepBeats = 1;
inline constexpr int MaxStepBeats = 16;
inline constexpr int DefaultStepBeats = 4;
inline constexpr int MinProgressionTempo = SequencerMinTempo;
inline constexpr int MaxProgressionTempo = SequencerMaxTempo;
inline constexpr int DefaultProgressionTempo = 100;

// One step: a chord panel, the variant it plays (Plain on the panels without a selector) and its
// length.
struct ProgressionStep {
  int panelId = ids::TonicMajorPanel;
  FunctionVariant variant = FunctionVariant::Plain;
  int beats = DefaultStepBeats;
  friend bool operator==(const ProgressionStep&, const ProgressionStep&) = default;
};

struct Progression {
  std::vector<ProgressionStep> steps;
  int tempo = DefaultProgressionTempo;  // beats a minute, 4/4
  bool loop = false;
  friend bool operator==(const Progression&, const Progression&) = default;
};

// The step a press on a chord panel records: the panel with the variant its selector shows; none
// for a panel that is no chord panel.
std::optional<ProgressionStep> StepOfPanel(const BoardValue& value, int panelId,
                                           int beats = DefaultStepBeats);

// Edits; each returns false and changes nothing when it cannot be done (a full progression, a
// position or length out of range).
bool AppendStep(Progression& progression, const ProgressionStep& step);
bool RemoveLastStep(Progression& progression);
bool SetStepBeats(Progression& progression, std::size_t index, int beats);
bool MoveStep(Progression& progression, std::size_t from, std::size_t to);

// A step's token: "T", "t", "Tp", "S", "S(p)", "SS", "D", "DD", "D(p)", ..., "S(M)" and "D(M)"
// for the major chord on the function's root, "@4" after it when the step plays another panel of
// that side than its usual one (digits as the digit keys count), then ":beats" when asked for.
std::string StepToken(const ProgressionStep& step, bool withBeats = true);
// "T:4 S:4 D:4 T:4".
std::string ProgressionText(std::span<const ProgressionStep> steps);

struct ProgressionParse {
  std::vector<ProgressionStep> steps;
  std::string badToken;  // the first token that names no step, empty when all were read
  bool tooMany = false;  // more than MaxProgressionSteps tokens
  bool Ok() const { return badToken.empty() && !tooMany; }
};
// Tokens apart by blanks; a token without ":beats" lasts defaultBeats. "T(p)" reads as "Tp".
ProgressionParse ParseProgression(std::string_view text, int defaultBeats = DefaultStepBeats);

// The common cadences to start from, named by their functions and in Roman numerals.
struct Cadence {
  std::string_view functions;  // "T-S-D-T"
  std::string_view numerals;   // "I-IV-V-I"
  std::string_view tokens;     // "T S D T"
};
// Row format: functions, Roman numerals (in a major key), the progression's tokens.
inline constexpr std::array<Cadence, 6> Cadences = {{
    {"T-S-D-T", "I-IV-V-I", "T S D T"},
    {"T-Tp-S-D-T", "I-vi-IV-V-I", "T Tp S D T"},
    {"T-S-T-D-T", "I-IV-I-V-I", "T S T D T"},
    {"S(p)-D-T", "ii-V-I", "S(p) D T"},
    {"T-D-Tp-S", "I-V-vi-IV", "T D Tp S"},
    {"T-Tp-S(p)-D", "I-vi-ii-V", "T Tp S(p) D"},
}};
std::vector<ProgressionStep> CadenceSteps(const Cadence& cadence);

// What each step plays: the chord its panel shows on the board with the step's variant selected,
// named "S(p): D moll"; "Nah an der vorigen" leans on the step before.
std::vector<MarkedChord> ProgressionChords(const BoardValue& value, const BoardLook& look,
                                           std::span<const ProgressionStep> steps);
// The sequencer's fixed table of those chords, each in the order the strum strikes it, with its gap
// in frames (none together).
SequencerSteps SequencerStepsOf(std::span<const MarkedChord> chords,
                                StrumStyle strum = StrumStyle::Together,
                                uint32_t strumGapFrames = 0);

// The progression's MIDI file: its tempo, 4/4, the board's key signature, a marker per step, each
// chord struck as the strum strikes it.
std::vector<uint8_t> ProgressionFile(const BoardValue& value, const BoardLook& look,
                                     const Progression& progression,
                                     const ChordFileStrum& strum = {});

}  // namespace kiravo
