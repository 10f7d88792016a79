/*
 * Converts between token text and progression steps, edits a step list that has a fixed maximum
 * length, and renders steps as chords for a sequencer table or a MIDI file. Reading and writing
 * tokens go through the same constant tables, so a change to a row affects both directions. Chords
 * come from running ComputeBoard once per step on a changed copy of the board value; the caller's
 * value and look are left as they were. The file is built from that chord list, and the sequencer
 * table takes such a list as its input.
 */
#include "board/progression.h"

#include <algorithm>
#include <functional>

#include "board/chord_panels.h"

namespace kiravo {

namespace {

// Row format: variant, its token on the subdominant side, on the dominant side, whether the
// right panel is the variant's usual one (where the board starts with it).
struct VariantToken {
  FunctionVariant variant;
  std::string_view subdominant;
  std::string_view dominant;
  bool right;
};
// Plain has to stay the first row: StepToken falls back to row 0 for a variant it does not find.
constexpr std::array<VariantToken, FunctionVariantCount> VariantTokens = {{
    {FunctionVariant::Plain, "S", "D", false},
    {FunctionVariant::MajorOnRoot, "S(M)", "D(M)", false},
    {FunctionVariant::MinorOnRoot, "S(m)", "D(m)", false},
    {FunctionVariant::Parallel, "S(p)", "D(p)", false},
    {FunctionVariant::ParallelMajor, "S(p)#", "D(p)#", false},
    {FunctionVariant::MinorRelative, "S(m-p)", "D(m-p)", false},
    {FunctionVariant::Double, "SS", "DD", true},
    {FunctionVariant::DoubleParallel, "SS(p)", "DD(p)", true},
}};

// Row format: token, panel; the steps without a variant.
struct PlainToken {
  std::string_view token;
  int panelId;
};
// Order matters for ParallelPanel, which has two rows: StepToken takes the first match, so "Tp"
// has to stand before "T(p)".
constexpr std::array<PlainToken, 4> PlainTokens = {{
    {"T", ids::TonicMajorPanel},
    {"t", ids::TonicMinorPanel},
    {"Tp", ids::ParallelPanel},
    {"T(p)", ids::ParallelPanel},  // as the markers write it; written back as "Tp"
}};

// The two panels of a side, left first.
constexpr std::array<int, 2> SubdominantPanels = {ids::SubdominantLeftPanel,
                                                  ids::SubdominantRightPanel};
// Both side arrays are indexed with VariantToken::right, 0 for left and 1 for right, so swapping
// entries would change which panel a bare token means.
constexpr std::array<int, 2> DominantPanels = {ids::DominantLeftPanel, ids::DominantRightPanel};

bool IsSubdominantPanel(int panelId) {
  return panelId == SubdominantPanels[0] || panelId == SubdominantPanels[1];
}
bool IsDominantPanel(int panelId) {
  return panelId == DominantPanels[0] || panelId == DominantPanels[1];
}

// The digit key of a chord panel, 1..7.
int DigitOf(int panelId) {
  // Slots count from 0 and digits from 1, so slot 3 gives digit 4. A panel without a chord slot
  // would also give 1, so callers pass only panels of the two sides.
  return static_cast<int>(ChordSlot(panelId).value_or(0)) + 1;
}

// Reads a token whose ":beats" part is already cut off. The step returned carries the default
// length until ParseProgression sets the real one.
std::optional<ProgressionStep> StepOfWord(std::string_view word) {
  for (const PlainToken& plain : PlainTokens) {
    if (word == plain.token) return ProgressionStep{plain.panelId, FunctionVariant::Plain};
  }
  std::string_view panelDigit;
  // "S(p)@4" becomes the word "S(p)" and the digit "4". The plain tokens were compared whole
  // before this split, so "T@1" matches no row and is rejected.
  if (const std::size_t at = word.find('@'); at != std::string_view::npos) {
    panelDigit = word.substr(at + 1);
    word = word.substr(0, at);
  }
  for (const VariantToken& row : VariantTokens) {
    const bool subdominant = word == row.subdominant;
    if (!subdominant && word != row.dominant) continue;
    const std::array<int, 2>& side = subdominant ? SubdominantPanels : DominantPanels;
    // Without a digit the row decides the panel: "S" means the left one, "SS" the right one.
    int panelId = side[row.right ? 1 : 0];
    if (!panelDigit.empty()) {
      // Only the digits of this side's own two panels match, so a subdominant token can't be sent
      // to a dominant panel.
      const auto found = std::find_if(side.begin(), side.end(), [&](int id) {
        return panelDigit.size() == 1 && panelDigit[0] == static_cast<char>('0' + DigitOf(id));
      });
      if (found == side.end()) return std::nullopt;
      panelId = *found;
    }
    return ProgressionStep{panelId, row.variant};
  }
  return std::nullopt;
}

bool BeatsInRange(int beats) { return beats >= MinStepBeats && beats <= MaxStepBeats; }

}  // namespace

std::optional<ProgressionStep> StepOfPanel(const BoardValue& value, int panelId, int beats) {
  const ChordPanel* panel = FindChordPanel(panelId);
  if (panel == nullptr || panel->kind != PanelKind::Chord || !BeatsInRange(beats)) {
    return std::nullopt;
  }
  ProgressionStep step{panelId, FunctionVariant::Plain, beats};
  // Panels without a variant slot stay Plain, and so does a stored number that FunctionVariantAt
  // does not know.
  if (const std::optional<std::size_t> slot = VariantSlot(*panel)) {
    step.variant = FunctionVariantAt(static_cast<int>(value.variants[*slot]))
                       .value_or(FunctionVariant::Plain);
  }
  return step;
}

// The size is tested before the push, so a list can reach MaxProgressionSteps but not pass it. The
// step's variant is stored unchecked.
bool AppendStep(Progression& progression, const ProgressionStep& step) {
  if (progression.steps.size() >= MaxProgressionSteps || !BeatsInRange(step.beats) ||
      !ChordSlot(step.panelId)) {
    return false;
  }
  progression.steps.push_back(step);
  return true;
}

bool RemoveLastStep(Progression& progression) {
  if (progression.steps.empty()) return false;
  progression.steps.pop_back();
  return true;
}

bool SetStepBeats(Progression& progression, std::size_t index, int beats) {
  if (index >= progression.steps.size() || !BeatsInRange(beats)) return false;
  progression.steps[index].beats = beats;
  return true;
}

bool MoveStep(Progression& progression, std::size_t from, std::size_t to) {
  std::vector<ProgressionStep>& steps = progression.steps;
  if (from >= steps.size() || to >= steps.size()) return false;
  // The step is copied first because erase shifts the elements behind it. The target counts in the
  // shortened list and is therefore the step's final position: moving 0 to 2 in A B C D leaves B C
  // D, then gives B C A D. With the last position as target, the insert lands at the end.
  const ProgressionStep step = steps[from];
  steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(from));
  steps.insert(steps.begin() + static_cast<std::ptrdiff_t>(to), step);
  return true;
}

std::string StepToken(const ProgressionStep& step, bool withBeats) {
  std::string token;
  for (const PlainToken& plain : PlainTokens) {
    // The empty check keeps the first matching row, so the parallel panel is written "Tp".
    if (plain.panelId == step.panelId && token.empty()) token = plain.token;
  }
  const bool subdominant = IsSubdominantPanel(step.panelId);
  if (subdominant || IsDominantPanel(step.panelId)) {
    const auto row = std::find_if(VariantTokens.begin(), VariantTokens.end(),
                                  [&](const VariantToken& r) { return r.variant == step.variant; });
    const VariantToken& found = row == VariantTokens.end() ? VariantTokens[0] : *row;
    token = subdominant ? found.subdominant : found.dominant;
    const std::array<int, 2>& side = subdominant ? SubdominantPanels : DominantPanels;
    // The digit is added only off the usual panel: Double on the right subdominant panel is "SS",
    // on the left one "SS@" and that panel's digit. StepOfWord picks the same default, so the
    // short form reads back to the same panel.
    if (side[found.right ? 1 : 0] != step.panelId) token += "@" + std::to_string(DigitOf(step.panelId));
  }
  if (withBeats) token += ":" + std::to_string(step.beats);
  return token;
}

std::string ProgressionText(std::span<const ProgressionStep> steps) {
  std::string text;
  for (const ProgressionStep& step : steps) {
    if (!text.empty()) text += ' ';
    text += StepToken(step);
  }
  return text;
}

// All or nothing: a bad token or one step too many clears the steps read so far, so a caller that
// takes only the steps gets an empty list, not a partial one. A defaultBeats out of range makes
// each token without its own length a bad one.
ProgressionParse ParseProgression(std::string_view text, int defaultBeats) {
  ProgressionParse parse;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    const std::string_view token = text.substr(i, end - i);
    i = end;
    std::string_view word = token;
    int beats = defaultBeats;
    if (const std::size_t colon = token.find(':'); colon != std::string_view::npos) {
      word = token.substr(0, colon);
      const std::string_view digits = token.substr(colon + 1);
      // At most two digits are accepted, which also keeps stoi from overflowing.
      const bool number = !digits.empty() && digits.size() <= 2 &&
                          std::all_of(digits.begin(), digits.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
      // A malformed length becomes 0, below MinStepBeats, so the range check below rejects "T:x"
      // in the same way as "T:99".
      beats = number ? std::stoi(std::string(digits)) : 0;
    }
    std::optional<ProgressionStep> step = StepOfWord(word);
    if (!step || !BeatsInRange(beats)) {
      parse.badToken = std::string(token);
      parse.steps.clear();
      return parse;
    }
    step->beats = beats;
    // Tested after the token has been validated, so a misspelled word past the limit is reported
    // as badToken and not as tooMany.
    if (parse.steps.size() >= MaxProgressionSteps) {
      parse.tooMany = true;
      parse.steps.clear();
      return parse;
    }
    parse.steps.push_back(*step);
  }
  return parse;
}

// Cadence tokens carry no lengths, so each step lasts DefaultStepBeats.
std::vector<ProgressionStep> CadenceSteps(const Cadence& cadence) {
  return ParseProgression(cadence.tokens).steps;
}

std::vector<MarkedChord> ProgressionChords(const BoardValue& value, const BoardLook& look,
                                           std::span<const ProgressionStep> steps) {
  std::vector<MarkedChord> chords;
  // This copy carries the notes of the chord before from step to step; the first step uses
  // whatever previous notes the caller's look holds.
  BoardLook stepLook = look;
  for (const ProgressionStep& step : steps) {
    const std::optional<std::size_t> index = PanelIndex(step.panelId);
    // Steps on other panels are skipped, so the result can be shorter than the input and its
    // indexes need not match the steps'.
    if (!index || !ChordSlot(step.panelId)) continue;
    // A fresh copy for each step keeps one step's variant from leaking into the next.
    BoardValue stepValue = value;
    if (const std::optional<std::size_t> slot = VariantSlot(ChordPanels[*index])) {
      stepValue.variants[*slot] = step.variant;
    }
    const BoardDisplay shown = ComputeBoard(stepValue, stepLook);
    const PanelShown& panel = shown.panels[*index];
    // The length is clamped before it is narrowed to 16 bits, since steps passed in directly have
    // not gone through the range checks of the edits or the parser.
    chords.push_back(MarkedChord{panel.marker, static_cast<int16_t>(value.channel), panel.notes,
                                 static_cast<uint16_t>(std::clamp(step.beats, MinStepBeats,
                                                                  MaxStepBeats))});
    stepLook.previous = panel.notes;
  }
  return chords;
}

SequencerSteps SequencerStepsOf(std::span<const MarkedChord> chords, StrumStyle strum,
                                uint32_t strumGapFrames) {
  SequencerSteps table;
  for (const MarkedChord& chord : chords) {
    // Chords beyond the table's fixed size are left out.
    if (table.count >= table.steps.size()) break;
    SequencerChord& step = table.steps[table.count++];
    step.beats = chord.beats;
    step.channel = ChannelBits(chord.channel);
    for (int16_t note : chord.notes) {
      // Notes outside the MIDI range 0..127 are dropped before the cast to a byte, as are notes
      // beyond the step's capacity.
      if (note < 0 || note > 127 || step.noteCount >= step.notes.size()) continue;
      const auto byte = static_cast<uint8_t>(note);
      const auto end = step.notes.begin() + step.noteCount;
      // A repeated note is kept only at its first place: 64 60 67 60 becomes 64 60 67. Sorted for
      // Up that is 60 64 67, for Down 67 64 60; Together keeps the chord's own order.
      if (std::find(step.notes.begin(), end, byte) == end) step.notes[step.noteCount++] = byte;
    }
    const auto end = step.notes.begin() + step.noteCount;
    if (strum == StrumStyle::Up) std::stable_sort(step.notes.begin(), end);
    if (strum == StrumStyle::Down) std::stable_sort(step.notes.begin(), end, std::greater<>());
    step.strumGapFrames = strum == StrumStyle::Together ? 0 : strumGapFrames;
  }
  return table;
}

std::vector<uint8_t> ProgressionFile(const BoardValue& value, const BoardLook& look,
                                     const Progression& progression, const ChordFileStrum& strum) {
  const std::vector<MarkedChord> chords = ProgressionChords(value, look, progression.steps);
  // Without a playable step the result is no bytes at all, not a file without chords.
  if (chords.empty()) return {};
  // The key signature comes from the board as it stands, without the variant of any step.
  const MidiKeySignature key = ComputeBoard(value, look).keySignature;
  return WriteProgressionFile(chords, key, progression.tempo, strum);
}

}  // namespace kiravo
