// The refresh cycle, modulation with the key history, and chord-panel play.
#include "board/chord_board.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "board/chord_panels.h"
#include "board/control_ids.h"
#include "board/form_template.h"
#include "harmony/fixed_field.h"
#include "harmony/key_table.h"
#include "harmony/note_names.h"
#include "harmony/scales.h"
#include "keyboard/keyboard_picture.h"
#include "text/ascii_case.h"

namespace kiravo {

namespace {

std::string Caption(char letter) { return LettersToDisplay(std::string(1, letter)); }

// Play-state slots follow the chord panels in table order: 1002, 1003, 1019, 1020, 1007, 1008,
// 1031.
std::optional<std::size_t> PlaySlot(int panelId) {
  std::size_t slot = 0;
  for (const ChordPanel& panel : ChordPanels) {
    if (panel.kind != PanelKind::Chord) continue;
    if (panel.id == panelId) return slot;
    ++slot;
  }
  return std::nullopt;
}

// The quality a function panel gets when its variant leaves the choice to the board.
ChordQuality DefaultQuality(FunctionSide side, int16_t scaleKind) {
  switch (scaleKind) {
    case 1:
      return ChordQuality::Minor;
    case 2:
      return side == FunctionSide::Subdominant ? ChordQuality::Minor : ChordQuality::Major;
    default:
      return ChordQuality::Major;
  }
}

// The chord-type selectors in the order their positions are remembered.
constexpr std::array<int, 6> RememberedSelectors = {
    ids::DominantLeftChordType,     ids::SubdominantLeftChordType, ids::DominantRightChordType,
    ids::SubdominantRightChordType, ids::ParallelChordType,        ids::TonicChordType};

// One run of the refresh: the surface and the values read before anything is rebuilt.
class RefreshRun {
 public:
  RefreshRun(BoardForm& form, std::array<PanelPlayState, 7>& play)
      : form_(form), play_(play), surface_(form.BeginDrawing()) {
    for (std::size_t i = 0; i < RememberedSelectors.size(); ++i) {
      remembered_[i] = static_cast<int16_t>(std::max(0, form_.Selection(RememberedSelectors[i])));
    }
  }
  ~RefreshRun() { form_.EndDrawing(); }
  RefreshRun(const RefreshRun&) = delete;
  RefreshRun& operator=(const RefreshRun&) = delete;

  void run() {
    for (const ChordPanel& panel : ChordPanels) {
      if (panel.qualityLabel != NoId) form_.SetText(panel.qualityLabel, "D");
    }
    const int keyPosition = form_.Selection(ids::KeyList);
    if (keyPosition < 0) return;

    const int scalePosition = form_.Selection(ids::ScaleKind);
    majorMode_ = scalePosition < 1 || scalePosition > 4;
    scaleKind_ = majorMode_ ? int16_t{0} : static_cast<int16_t>(scalePosition);

    const std::string tonicLetters = DisplayToLetters(form_.ItemText(ids::KeyList, keyPosition));
    const KeyRecord* tonic = tonicLetters.empty() ? nullptr : FindKeyByRoot(tonicLetters[0]);
    if (tonic == nullptr) return;

    tonicPanels(*tonic);
    draw(ids::MajorScalePanel, SpellScale(0, *tonic), FieldText(tonic->majorScaleFlags));
    draw(ids::MinorScalePanel, SpellScale(majorMode_ ? int16_t{1} : scaleKind_, *tonic),
         FieldText(tonic->minorScaleFlags));
    for (const ChordPanel& panel : ChordPanels) {
      if (panel.variantSelector != NoId) functionPanel(panel, *tonic);
    }
    parallelPanels(*tonic);
  }

 private:
  int16_t remembered(int selector) const {
    const auto it = std::find(RememberedSelectors.begin(), RememberedSelectors.end(), selector);
    return remembered_[static_cast<std::size_t>(it - RememberedSelectors.begin())];
  }

  PanelPlayState& playState(int panelId) { return play_[*PlaySlot(panelId)]; }

  void draw(int panelId, std::string_view letters, std::string_view flags, bool redFrame = false) {
    const std::optional<Rect> rect = form_.PanelRect(panelId);
    if (surface_ == nullptr || !rect) return;
    DrawKeyboard(*surface_, static_cast<int16_t>(rect->left), static_cast<int16_t>(rect->top),
                 letters, flags);
    if (redFrame) DrawRedFrame(*surface_, *rect);
  }

  // Refills a chord-type selector for the key and puts back the position it had.
  void rebuildList(int selector, bool minorList, const KeyRecord& key) {
    if (ChordTypeList* list = form_.ChordTypeListOf(selector)) {
      FillChordTypeCombo(minorList, *list, key);
    }
    form_.Select(selector, remembered(selector));
  }

  void tonicPanels(const KeyRecord& tonic) {
    const int16_t p = remembered(ids::TonicChordType);
    rebuildList(ids::TonicChordType, !majorMode_, tonic);
    playState(ids::TonicMajorPanel) = {p, ChordQuality::Major, &tonic};
    draw(ids::TonicMajorPanel, SpellChord(0, p, tonic), FieldText(tonic.majorTriadFlags),
         majorMode_);
    playState(ids::TonicMinorPanel) = {p, ChordQuality::Minor, &tonic};
    draw(ids::TonicMinorPanel, SpellChord(1, p, tonic), FieldText(tonic.minorTriadFlags),
         !majorMode_);
  }

  void functionPanel(const ChordPanel& panel, const KeyRecord& tonic) {
    const bool subdominant = panel.content == PanelContent::SubdominantLeft ||
                             panel.content == PanelContent::SubdominantRight;
    const bool left = panel.content == PanelContent::SubdominantLeft ||
                      panel.content == PanelContent::DominantLeft;
    const FunctionSide side = subdominant ? FunctionSide::Subdominant : FunctionSide::Dominant;
    const ResolvedFunction resolved =
        ResolveFunctionVariant(static_cast<int16_t>(form_.Selection(panel.variantSelector)), side,
                               tonic, DefaultQuality(side, scaleKind_), scaleKind_);

    // The left buttons always name the plain function key, the right ones their panel's key.
    if (left) {
      form_.SetText(panel.modulationButton,
                    Caption(subdominant ? tonic.subdominant : tonic.dominant));
    } else if (resolved.key != nullptr) {
      form_.SetText(panel.modulationButton, Caption(resolved.key->root));
    }
    if (resolved.key == nullptr) return;
    chordPanel(panel, *resolved.key, resolved.quality);
  }

  void parallelPanels(const KeyRecord& tonic) {
    form_.SetText(ids::ParallelButton, Caption(tonic.relative));
    const KeyRecord* parallel = FindKeyByRoot(tonic.relative);
    if (parallel == nullptr) return;
    chordPanel(*FindChordPanel(ids::ParallelPanel), *parallel,
               majorMode_ ? ChordQuality::Minor : ChordQuality::Major);
    draw(ids::ParallelScalePanel, SpellScale(scaleKind_, *parallel),
         majorMode_ ? FieldText(parallel->majorScaleFlags) : FieldText(parallel->minorScaleFlags));
  }

  void chordPanel(const ChordPanel& panel, const KeyRecord& key, ChordQuality quality) {
    const int16_t p = remembered(panel.chordTypeSelector);
    const bool minor = quality == ChordQuality::Minor;
    // The list ends up as the one the chord comes from; filling it once gives the same result.
    rebuildList(panel.chordTypeSelector, minor, key);
    playState(panel.id) = {p, quality, &key};
    if (minor) {
      draw(panel.id, SpellChord(1, p, key), FieldText(key.minorTriadFlags));
      form_.SetText(panel.qualityLabel, "M");
    } else {
      draw(panel.id, SpellChord(0, p, key), FieldText(key.majorTriadFlags));
    }
  }

  BoardForm& form_;
  std::array<PanelPlayState, 7>& play_;
  DrawingSurface* surface_;
  std::array<int16_t, 6> remembered_{};
  bool majorMode_ = true;
  int16_t scaleKind_ = 0;
};

}  // namespace

ChordBoard::ChordBoard(BoardForm& form, KeyHistory& history) : form_(form), history_(history) {}

void ChordBoard::FillKeyList() {
  if (!keyListPending_) return;
  if (form_.HasControl(ids::KeyList)) {
    for (std::string_view name : KeyListNames) form_.AppendItem(ids::KeyList, name);
  }
  keyListPending_ = false;
}

void ChordBoard::InitialSelections() {
  FillKeyList();
  history_.Clear();
  form_.Select(ids::KeyList, 0);
  form_.Select(ids::ScaleKind, 0);
  form_.Select(ids::SubdominantLeftVariant, 0);
  form_.Select(ids::DominantLeftVariant, 0);
  form_.Select(ids::SubdominantRightVariant, static_cast<int>(FunctionVariant::Double));
  form_.Select(ids::DominantRightVariant, static_cast<int>(FunctionVariant::Double));
}

void ChordBoard::RefreshBoard() {
  refreshed_ = true;
  RefreshRun(form_, play_).run();
}

void ChordBoard::Modulate(int buttonId) {
  if (FindPanelByButton(buttonId) == nullptr) return;
  if (!form_.HasControl(ids::KeyList) || !form_.HasControl(buttonId)) return;
  const std::string caption = form_.Text(buttonId);
  int found = -1;
  for (int i = 0, n = form_.ItemCount(ids::KeyList); i < n; ++i) {
    if (EqualIgnoringAsciiCase(form_.ItemText(ids::KeyList, i), caption)) {
      found = i;
      break;
    }
  }
  history_.Push(form_.Selection(ids::KeyList));
  form_.Select(ids::KeyList, found);
  RefreshBoard();
}

void ChordBoard::ReturnToLastKey() {
  if (history_.Empty() || !form_.HasControl(ids::KeyList)) return;
  form_.Select(ids::KeyList, *history_.Pop());
  RefreshBoard();
}

void ChordBoard::PlayPanel(int panelId, ChordPlayer& player, MidiHandle port) {
  const std::optional<std::size_t> slot = PlaySlot(panelId);
  if (!slot || !refreshed_) return;
  const PanelPlayState& state = play_[*slot];
  if (state.key == nullptr) return;
  // Without a channel or octave shown there is nothing sensible to play.
  const int octave = form_.Selection(ids::MidiOctave);
  const int channel = form_.Selection(ids::MidiChannel);
  if (octave < 0 || octave > 8 || channel < 0 || channel > 14) return;
  const int16_t listSelector = panelId == ids::TonicMajorPanel ? int16_t{0}
                               : panelId == ids::TonicMinorPanel
                                   ? int16_t{1}
                                   : static_cast<int16_t>(state.quality);
  player.PlayChord(listSelector, state.chordType, *state.key, port, static_cast<int16_t>(channel),
                   static_cast<int16_t>(octave));
}

bool ChordBoard::IsChordPanel(int panelId) { return PlaySlot(panelId).has_value(); }

std::optional<PanelPlayState> ChordBoard::PlayState(int panelId) const {
  const std::optional<std::size_t> slot = PlaySlot(panelId);
  if (!slot || play_[*slot].key == nullptr) return std::nullopt;
  return play_[*slot];
}

}  // namespace kiravo
