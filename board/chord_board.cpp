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
#include "harmony/note_letters.h"
#include "harmony/note_names.h"
#include "harmony/scales.h"
#include "keyboard/keyboard_picture.h"
#include "midi/short_message.h"
#include "text/ascii_case.h"

namespace kiravo {

namespace {

static_assert(ChannelItemCount == UsedChannels, "one channel item per channel Kiravo plays on");

// A key-list position is a position of the key table: name i shows letter i of the alphabet.
constexpr bool KeyListFollowsTheAlphabet() {
  if (KeyListNames.size() != NoteLetters.size()) return false;
  for (std::size_t i = 0; i < KeyListNames.size(); ++i) {
    const char letter = NoteLetters[i];
    const std::string_view name = KeyListNames[i];
    const std::string_view sign = IsAsciiUpper(letter) ? "#" : "";
    if (name.size() != 1 + sign.size() || name[0] != AsciiUpper(letter) || name.substr(1) != sign) {
      return false;
    }
  }
  return true;
}
static_assert(KeyListFollowsTheAlphabet(), "the key list names the keys in table order");

std::string Caption(char letter) { return LettersToDisplay(std::string(1, letter)); }

// Play-state slots follow the chord panels in the order of ChordPanels: the two tonic panels,
// the subdominants, the dominants, the tonic parallel.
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
ChordQuality DefaultQuality(FunctionSide side, ScaleKind kind) {
  switch (kind) {
    case ScaleKind::NaturalMinor:
      return ChordQuality::Minor;
    case ScaleKind::HarmonicMinor:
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
  RefreshRun(BoardForm& form, std::array<PanelPlayState, ChordPanelCount>& play)
      : form_(form), play_(play), surface_(form.BeginDrawing()) {
    for (std::size_t i = 0; i < RememberedSelectors.size(); ++i) {
      remembered_[i] = static_cast<int16_t>(std::max(0, form_.Selection(RememberedSelectors[i])));
    }
  }
  ~RefreshRun() { form_.EndDrawing(); }
  RefreshRun(const RefreshRun&) = delete;
  RefreshRun& operator=(const RefreshRun&) = delete;

  void Run() {
    for (const ChordPanel& panel : ChordPanels) {
      if (panel.qualityLabel != NoId) form_.SetText(panel.qualityLabel, "D");
    }
    const KeyRecord* tonic = KeyAt(form_.Selection(ids::KeyList));
    if (tonic == nullptr) return;
    // No scale kind shown counts as major.
    scaleKind_ = ScaleKindAt(form_.Selection(ids::ScaleKind)).value_or(ScaleKind::Major);
    majorMode_ = scaleKind_ == ScaleKind::Major;

    TonicPanels(*tonic);
    Draw(ids::MajorScalePanel, SpellScale(ScaleKind::Major, *tonic),
         FieldText(tonic->majorScaleFlags));
    Draw(ids::MinorScalePanel,
         SpellScale(majorMode_ ? ScaleKind::NaturalMinor : scaleKind_, *tonic),
         FieldText(tonic->minorScaleFlags));
    for (const ChordPanel& panel : ChordPanels) {
      if (panel.variantSelector != NoId) FunctionPanel(panel, *tonic);
    }
    ParallelPanels(*tonic);
  }

 private:
  int16_t Remembered(int selector) const {
    const auto it = std::find(RememberedSelectors.begin(), RememberedSelectors.end(), selector);
    return remembered_[static_cast<std::size_t>(it - RememberedSelectors.begin())];
  }

  PanelPlayState& PlayStateOf(int panelId) { return play_[*PlaySlot(panelId)]; }

  void Draw(int panelId, std::string_view letters, std::string_view flags, bool redFrame = false) {
    const std::optional<Rect> rect = form_.PanelRect(panelId);
    if (surface_ == nullptr || !rect) return;
    DrawKeyboard(*surface_, static_cast<int16_t>(rect->left), static_cast<int16_t>(rect->top),
                 letters, flags);
    if (redFrame) DrawRedFrame(*surface_, *rect);
  }

  // Refills a chord-type selector for the key and puts back the position it had.
  void RebuildList(int selector, ChordList list, const KeyRecord& key) {
    const std::array<std::string, ChordTypeCount> items = ChordTypeItems(list, key);
    form_.ReplaceItems(selector, items);
    form_.Select(selector, Remembered(selector));
  }

  void TonicPanels(const KeyRecord& tonic) {
    const int16_t p = Remembered(ids::TonicChordType);
    RebuildList(ids::TonicChordType, ChordListOf(scaleKind_), tonic);
    PlayStateOf(ids::TonicMajorPanel) = {p, ChordQuality::Major, &tonic};
    Draw(ids::TonicMajorPanel, SpellChord(ChordList::Major, p, tonic),
         FieldText(tonic.majorTriadFlags), majorMode_);
    PlayStateOf(ids::TonicMinorPanel) = {p, ChordQuality::Minor, &tonic};
    Draw(ids::TonicMinorPanel, SpellChord(ChordList::Minor, p, tonic),
         FieldText(tonic.minorTriadFlags), !majorMode_);
  }

  void FunctionPanel(const ChordPanel& panel, const KeyRecord& tonic) {
    const bool subdominant = panel.content == PanelContent::SubdominantLeft ||
                             panel.content == PanelContent::SubdominantRight;
    const bool left = panel.content == PanelContent::SubdominantLeft ||
                      panel.content == PanelContent::DominantLeft;
    const FunctionSide side = subdominant ? FunctionSide::Subdominant : FunctionSide::Dominant;
    const FunctionVariant variant =
        FunctionVariantAt(form_.Selection(panel.variantSelector)).value_or(FunctionVariant::Plain);
    const ResolvedFunction resolved =
        ResolveFunctionVariant(variant, side, tonic, DefaultQuality(side, scaleKind_), scaleKind_);

    // The left buttons always name the plain function key, the right ones their panel's key.
    if (left) {
      form_.SetText(panel.modulationButton,
                    Caption(subdominant ? tonic.subdominant : tonic.dominant));
    } else if (resolved.key != nullptr) {
      form_.SetText(panel.modulationButton, Caption(resolved.key->root));
    }
    if (resolved.key == nullptr) return;
    ChordPanelOf(panel, *resolved.key, resolved.quality);
  }

  // A major key's parallel is its relative minor; a minor key's is the major key whose relative
  // minor it is (A minor -> C major, D# minor -> F# major).
  void ParallelPanels(const KeyRecord& tonic) {
    const KeyRecord* parallel =
        majorMode_ ? FindKeyByRoot(tonic.relative) : FindKeyByRelative(tonic.root);
    if (parallel == nullptr) return;
    form_.SetText(ids::ParallelButton, Caption(parallel->root));
    ChordPanelOf(*FindChordPanel(ids::ParallelPanel), *parallel,
                 majorMode_ ? ChordQuality::Minor : ChordQuality::Major);
    Draw(ids::ParallelScalePanel, SpellScale(scaleKind_, *parallel),
         majorMode_ ? FieldText(parallel->majorScaleFlags) : FieldText(parallel->minorScaleFlags));
  }

  // A chord panel on the key: its list, its play state, its picture and its quality label.
  void ChordPanelOf(const ChordPanel& panel, const KeyRecord& key, ChordQuality quality) {
    const int16_t p = Remembered(panel.chordTypeSelector);
    const ChordList list = ChordListOf(quality);
    // The list ends up as the one the chord comes from; filling it once gives the same result.
    RebuildList(panel.chordTypeSelector, list, key);
    PlayStateOf(panel.id) = {p, quality, &key};
    if (quality == ChordQuality::Minor) {
      Draw(panel.id, SpellChord(list, p, key), FieldText(key.minorTriadFlags));
      form_.SetText(panel.qualityLabel, "M");
    } else {
      Draw(panel.id, SpellChord(list, p, key), FieldText(key.majorTriadFlags));
    }
  }

  BoardForm& form_;
  std::array<PanelPlayState, ChordPanelCount>& play_;
  DrawingSurface* surface_;
  std::array<int16_t, RememberedSelectors.size()> remembered_{};
  ScaleKind scaleKind_ = ScaleKind::Major;
  bool majorMode_ = true;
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
  form_.Select(ids::ScaleKind, static_cast<int>(ScaleKind::Major));
  form_.Select(ids::SubdominantLeftVariant, static_cast<int>(FunctionVariant::Plain));
  form_.Select(ids::DominantLeftVariant, static_cast<int>(FunctionVariant::Plain));
  form_.Select(ids::SubdominantRightVariant, static_cast<int>(FunctionVariant::Double));
  form_.Select(ids::DominantRightVariant, static_cast<int>(FunctionVariant::Double));
}

void ChordBoard::RefreshBoard() {
  refreshed_ = true;
  RefreshRun(form_, play_).Run();
  if (refreshListener_) refreshListener_();
}

void ChordBoard::Modulate(int buttonId) {
  if (FindPanelByButton(buttonId) == nullptr) return;
  if (!form_.HasControl(ids::KeyList) || !form_.HasControl(buttonId)) return;
  history_.Push(form_.Selection(ids::KeyList));
  // A caption the list lacks leaves the list without a selection.
  form_.Select(ids::KeyList, ModulationTarget(buttonId).value_or(-1));
  RefreshBoard();
}

std::optional<int> ChordBoard::ModulationTarget(int buttonId) const {
  if (FindPanelByButton(buttonId) == nullptr || !form_.HasControl(buttonId)) return std::nullopt;
  const std::string caption = form_.Text(buttonId);
  for (int i = 0, n = form_.ItemCount(ids::KeyList); i < n; ++i) {
    if (EqualIgnoringAsciiCase(form_.ItemText(ids::KeyList, i), caption)) return i;
  }
  return std::nullopt;
}

void ChordBoard::ReturnToLastKey() {
  if (history_.Empty() || !form_.HasControl(ids::KeyList)) return;
  form_.Select(ids::KeyList, *history_.Pop());
  RefreshBoard();
}

std::optional<PanelChord> ChordBoard::ChordToPlay(int panelId) const {
  const std::optional<std::size_t> slot = PlaySlot(panelId);
  if (!slot || !refreshed_) return std::nullopt;
  const PanelPlayState& state = play_[*slot];
  if (state.key == nullptr) return std::nullopt;
  // Without a channel or octave shown there is nothing sensible to play.
  const int octave = form_.Selection(ids::MidiOctave);
  const std::optional<int16_t> channel = Channel();
  if (octave < 0 || octave >= OctaveItemCount || !channel) return std::nullopt;
  return PanelChord{*channel, ChordNotes(ChordListOf(state.quality), state.chordType, *state.key,
                                         static_cast<int16_t>(octave))};
}

void ChordBoard::PlayPanel(int panelId, ChordPlayer& player, MidiHandle port, ChordOwner owner,
                           uint8_t velocity) const {
  if (const std::optional<PanelChord> chord = ChordToPlay(panelId)) {
    player.PlayChord(port, chord->channel, chord->notes, velocity, owner);
  }
}

std::optional<int16_t> ChordBoard::Channel() const {
  const int channel = form_.Selection(ids::MidiChannel);
  if (channel < 0 || channel >= UsedChannels) return std::nullopt;
  return static_cast<int16_t>(channel);
}

bool ChordBoard::IsChordPanel(int panelId) { return PlaySlot(panelId).has_value(); }

std::optional<PanelPlayState> ChordBoard::PlayState(int panelId) const {
  const std::optional<std::size_t> slot = PlaySlot(panelId);
  if (!slot || play_[*slot].key == nullptr) return std::nullopt;
  return play_[*slot];
}

}  // namespace kiravo
