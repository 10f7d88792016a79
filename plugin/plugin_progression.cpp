// The plugin's progression table, its chords from the live chord table, and its hand-over.
#include "plugin/plugin_progression.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "board/board_display.h"
#include "board/chord_panels.h"

namespace kiravo {

PluginProgression PluginProgressionOf(const Progression& progression) {
  PluginProgression fixed;
  fixed.tempo = std::clamp(progression.tempo, MinProgressionTempo, MaxProgressionTempo);
  fixed.loop = progression.loop;
  for (const ProgressionStep& step : progression.steps) {
    const std::optional<std::size_t> slot = ChordSlot(step.panelId);
    // Skipped steps leave no gap: if the second of three names no chord panel, the third lands at
    // index 1 and count is 2. Steps beyond the fixed table are dropped.
    if (!slot || fixed.count >= fixed.steps.size()) continue;
    // The beats are clamped before they are narrowed, since a large number would otherwise wrap to
    // a small one.
    fixed.steps[fixed.count++] = {static_cast<uint8_t>(*slot), step.variant,
                                  static_cast<uint16_t>(
                                      std::clamp(step.beats, MinStepBeats, MaxStepBeats))};
  }
  return fixed;
}

SequencerSteps PluginSequencerSteps(const LiveChordTable& table, const LiveSettings& settings,
                                    const PluginProgression& progression) {
  const BoardValue& board = settings.board;
  SequencerSteps steps;
  LiveChord previous;
  const uint8_t channel = ChannelBits(board.channel);
  for (std::size_t i = 0; i < progression.count && i < steps.steps.size(); ++i) {
    const PluginStep& step = progression.steps[i];
    // A fresh copy for each step keeps one step's variant from carrying over into the next.
    BoardValue stepBoard = board;
    if (step.slot < ChordPanelCount) {
      // A panel without a variant slot plays as the board has it, and the step's variant has no
      // effect.
      if (const std::optional<std::size_t> variant =
              VariantSlot(*FindChordPanel(ChordPanelIds[step.slot]))) {
        stepBoard.variants[*variant] = step.variant;
      }
    }
    const LiveChord chord = table.Notes(stepBoard, step.slot, previous.Notes());
    SequencerChord& out = steps.steps[steps.count++];
    out.beats = step.beats;
    out.channel = channel;
    for (int16_t note : chord.Notes()) {
      // The range check precedes the narrowing to a byte, where 260 would turn into 4. A note that
      // occurs twice is kept once, at its first place.
      if (note < 0 || note > 127 || out.noteCount >= out.notes.size()) continue;
      const auto byte = static_cast<uint8_t>(note);
      const auto end = out.notes.begin() + out.noteCount;
      if (std::find(out.notes.begin(), end, byte) == end) out.notes[out.noteCount++] = byte;
    }
    // The notes are distinct: an unstable sort strikes them as a stable one would.
    const auto end = out.notes.begin() + out.noteCount;
    if (settings.strum == StrumStyle::Up) std::sort(out.notes.begin(), end);
    if (settings.strum == StrumStyle::Down) std::sort(out.notes.begin(), end, std::greater<>());
    out.strumGapFrames = settings.strum == StrumStyle::Together ? 0 : settings.strumGapFrames;
    // The next step follows the chord as the table gave it, before notes were dropped or sorted
    // for the strum.
    previous = chord;
  }
  return steps;
}

void ProgressionHandOver::Publish(const PluginProgression& progression) {
  slots_[back_] = progression;
  // Trades the filled slot for the one in the middle; the mask strips Fresh. From the start,
  // middle_ goes from 2 to 4 and back_ becomes 2. A second Publish before a Take reclaims the
  // unread slot, so only the newest progression survives.
  back_ = middle_.exchange(static_cast<uint8_t>(back_ | Fresh), std::memory_order_acq_rel) & 3;
}

bool ProgressionHandOver::Take(PluginProgression& progression) {
  if ((middle_.load(std::memory_order_relaxed) & Fresh) == 0) return false;
  // Only Take clears Fresh, so the relaxed check above can't go stale before this exchange, whose
  // acquire makes the published slot's contents visible. front_ goes in without Fresh, so the next
  // Take returns false until another Publish.
  front_ = middle_.exchange(front_, std::memory_order_acq_rel) & 3;
  progression = slots_[front_];
  return true;
}

}  // namespace kiravo
