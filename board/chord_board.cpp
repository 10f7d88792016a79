// The board value's changes, the key history, and chord-panel play.
#include "board/chord_board.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "board/chord_panels.h"
#include "board/control_ids.h"
#include "board/form_template.h"
#include "board/view_writer.h"
#include "harmony/key_table.h"
#include "midi/short_message.h"

namespace kiravo {

namespace {

// Select checks a channel against the item count and Channel() against the channels played on;
// with equal counts, a channel that Select accepts is never refused when a chord is played.
static_assert(ChannelItemCount == UsedChannels, "one channel item per channel Kiravo plays on");

// The count is cast so that the comparison stays signed. Position -1, a list without a selection,
// fails the first test, and with a count of 0 no position passes.
bool InRange(int position, std::size_t count) {
  return position >= 0 && position < static_cast<int>(count);
}

}  // namespace

ChordBoard::ChordBoard(BoardForm& view, KeyHistory& history) : view_(&view), history_(history) {}

ChordBoard::ChordBoard(KeyHistory& history) : history_(history) {}

// The pending flag is cleared even without a view or a key list, so there is just one attempt. The
// names go in before the selection, which needs an item to point at.
void ChordBoard::FillKeyList() {
  if (!keyListPending_) return;
  if (view_ != nullptr && view_->HasControl(ids::KeyList)) {
    for (const std::string& name : KeyNames(KeyMode::Major, naming_)) {
      view_->AppendItem(ids::KeyList, name);
    }
    view_->Select(ids::KeyList, value_.keyPosition);
  }
  keyListPending_ = false;
}

// The list is filled first so that ShowSelections finds its items. The display is not recomputed
// here: until RefreshBoard runs, the chord queries still answer from the previous display, or with
// nothing if there was none.
void ChordBoard::InitialSelections() {
  FillKeyList();
  history_.Clear();
  previous_.clear();
  value_ = ResetBoard(value_);
  ShowSelections();
}

void ChordBoard::ShowSelections() {
  if (view_ != nullptr) WriteSelections(*view_, value_);
}

// The values are matched to the fields of BoardLook by position, so their order must follow its
// declaration.
BoardLook ChordBoard::Look() const { return {naming_, words_, previous_, history_.Top()}; }

BoardDisplay ChordBoard::Computed() const { return ComputeBoard(value_, Look()); }

void ChordBoard::RefreshBoard() {
  // Pictures that stay as they are need not be drawn nor shown again.
  std::optional<BoardDisplay> before = std::move(display_);
  // The old display has been moved out by now, which does no harm because Computed reads the value
  // and the look, never display_. On the first refresh there is no old display and WriteBoard gets
  // a null pointer.
  display_ = Computed();
  if (view_ != nullptr) WriteBoard(*view_, *display_, value_, before ? &*before : nullptr);
  // Runs last, so the listener finds the new display stored and the view already written.
  if (refreshListener_) refreshListener_();
}

// The choice is applied to a copy that replaces the value only once it proves valid, so the
// branches may write a position before it is judged.
void ChordBoard::Select(int id, int position) {
  BoardValue changed = value_;
  bool valid = true;
  bool redraw = true;
  const auto variant = std::find(BoardVariantSelectors.begin(), BoardVariantSelectors.end(), id);
  const auto chordType =
      std::find(BoardChordTypeSelectors.begin(), BoardChordTypeSelectors.end(), id);
  if (id == ids::KeyList) {
    valid = KeyAt(position) != nullptr;
    changed.keyPosition = position;
  } else if (id == ids::ScaleKind) {
    const std::optional<ScaleKind> kind = ScaleKindAt(position);
    valid = kind.has_value();
    if (kind) changed.scaleKind = *kind;
  } else if (variant != BoardVariantSelectors.end()) {
    const std::optional<FunctionVariant> chosen = FunctionVariantAt(position);
    valid = chosen.has_value();
    if (chosen) changed.variants[static_cast<std::size_t>(variant - BoardVariantSelectors.begin())] = *chosen;
  } else if (chordType != BoardChordTypeSelectors.end()) {
    const auto slot = static_cast<std::size_t>(chordType - BoardChordTypeSelectors.begin());
    // The selector lists the chord list its panel shows; before the first refresh, the longest.
    valid = InRange(position, display_ ? display_->chordTypeItems[slot].size() : MaxChordTypeCount);
    changed.chordTypes[slot] = position;
  } else if (id == ids::MidiChannel) {
    valid = InRange(position, ChannelItemCount);
    changed.channel = position;
    // No picture depends on the channel, and Channel() reads it from the value at the next press.
    redraw = false;
  } else if (id == ids::MidiOctave) {
    valid = InRange(position, OctaveItemCount);
    // Without a redraw the next press is still right, since ChordToPlay works out its notes from
    // the value's octave and not from the display.
    changed.octave = position;
    // The pictures of panels at Nah an der vorigen lie in the octave the press will play in.
    redraw = FollowsThePlayedChord();
  } else {
    return;
  }
  // The selector may already show the refused position, so the selections are written back from
  // the unchanged value.
  if (!valid) {
    ShowSelections();
    return;
  }
  value_ = changed;
  if (redraw) {
    RefreshBoard();
  } else {
    ShowSelections();
  }
}

// The value is taken unchecked; positions out of range are dealt with later, by ComputeBoard when
// it computes and by ChordToPlay when a panel is pressed.
void ChordBoard::ShowBoard(const BoardValue& board) {
  FillKeyList();
  value_ = board;
  ShowSelections();
}

void ChordBoard::Modulate(int buttonId) {
  if (FindPanelByButton(buttonId) == nullptr) return;
  if (view_ != nullptr && (!view_->HasControl(ids::KeyList) || !view_->HasControl(buttonId))) {
    return;
  }
  const std::optional<int> target = ModulationTarget(buttonId);
  if (!target) return;
  // The key must be saved before it is overwritten. From position 0 to target 7, the history gets
  // 0, and ReturnToLastKey later brings 0 back. The scale kind is not saved.
  history_.Push(value_.keyPosition);
  value_.keyPosition = *target;
  RefreshBoard();
}

std::optional<int> ChordBoard::ModulationTarget(int buttonId) const {
  const ChordPanel* panel = FindPanelByButton(buttonId);
  if (panel == nullptr || !display_) return std::nullopt;
  const std::optional<ModulationShown>& modulation = display_->panels[*PanelIndex(panel->id)].modulation;
  if (!modulation) return std::nullopt;
  return modulation->target;
}

// The pitch class serves directly as the key-list position, 0 being C.
void ChordBoard::TakeKey(KeyContext key) {
  if (KeyAt(key.pitchClass) == nullptr) return;
  history_.Push(value_.keyPosition);
  value_.keyPosition = key.pitchClass;
  // Modes are compared, not scale kinds: a harmonic minor board that hears a minor key keeps its
  // harmonic minor.
  if (ModeOf(value_.scaleKind) != key.mode) {
    value_.scaleKind = key.mode == KeyMode::Major ? ScaleKind::Major : ScaleKind::NaturalMinor;
  }
  RefreshBoard();
}

void ChordBoard::ReturnToLastKey() {
  if (history_.Empty() || (view_ != nullptr && !view_->HasControl(ids::KeyList))) return;
  const int position = *history_.Pop();
  // A saved position that names no key is dropped and the current key stays; the refresh still
  // follows, because the return key has changed.
  if (KeyAt(position) != nullptr) value_.keyPosition = position;
  RefreshBoard();
}

std::optional<Voicing> ChordBoard::VoicingOf(int panelId) const {
  const std::optional<std::size_t> slot = ChordSlot(panelId);
  if (!slot) return std::nullopt;
  return value_.voicings[*slot];
}

void ChordBoard::SetVoicing(int panelId, Voicing voicing) {
  if (const std::optional<std::size_t> slot = ChordSlot(panelId)) value_.voicings[*slot] = voicing;
}

bool ChordBoard::FollowsThePlayedChord() const {
  return std::find(value_.voicings.begin(), value_.voicings.end(), Voicing::Nearest) !=
         value_.voicings.end();
}

// The pointer leads into display_, whose content the next refresh replaces, so it must not be kept
// beyond the calling method. A non-null result guarantees that its chord is set.
const PanelShown* ChordBoard::ShownChord(int panelId) const {
  const std::optional<std::size_t> index = PanelIndex(panelId);
  if (!index || !display_ || !ChordSlot(panelId)) return nullptr;
  const PanelShown& shown = display_->panels[*index];
  return shown.chord ? &shown : nullptr;
}

// Type, quality and key come from the last refresh, while voicing, octave and channel come from
// the value as it is now. A voicing set by SetVoicing is thus heard at the next press even before
// it is drawn.
std::optional<PanelChord> ChordBoard::ChordToPlay(int panelId) const {
  const PanelShown* shown = ShownChord(panelId);
  const std::optional<int16_t> channel = Channel();
  if (shown == nullptr || !channel || !InRange(value_.octave, OctaveItemCount)) return std::nullopt;
  return PanelChord{*channel, PanelNotes(*shown->chord, value_.voicings[*ChordSlot(panelId)],
                                         previous_, value_.octave)};
}

// The chord is worked out before previous_ is replaced, so a nearest voicing is measured from the
// chord before it and not from itself.
std::optional<PanelChord> ChordBoard::StartChord(int panelId) {
  std::optional<PanelChord> chord = ChordToPlay(panelId);
  if (chord) {
    previous_ = chord->notes;
    ++plays_;
    lastPanel_ = panelId;
  }
  return chord;
}

void ChordBoard::PlayPanel(int panelId, ChordPlayer& player, MidiHandle port, ChordOwner owner,
                           uint8_t velocity) {
  const std::optional<PanelChord> chord = StartChord(panelId);
  if (!chord) return;
  // Dropping the owner's old entry before adding the new one keeps one entry per owner and the
  // newest last: starts by A, B and A again leave B, A.
  std::erase_if(started_, [owner](const StartedChord& started) { return started.owner == owner; });
  // The text is fixed now, so a later change of key, naming or words does not rename a chord that
  // is still sounding.
  started_.push_back({owner, panelId, SoundingText(panelId, chord->notes)});
  player.PlayChord(port, chord->channel, chord->notes, velocity, owner);
}

std::string ChordBoard::SoundingLine(const ChordPlayer& player) const {
  // A note that ended but waits for another chord of its pitch no longer counts.
  for (auto started = started_.rbegin(); started != started_.rend(); ++started) {
    // Entries outlive their chords, so the player is asked about each one. If A starts a chord,
    // then B, the line shows B's text and falls back to A's once B has ended and A still sounds.
    if (player.Sounds(started->owner)) return started->text;
  }
  return {};
}

std::vector<int> ChordBoard::SoundingPanels(const ChordPlayer& player) const {
  std::vector<int> panels;
  // Looping over the panels instead of the started chords gives the fixed order and names a panel
  // once, even when two owners sound it.
  for (int panel : ChordPanelIds) {
    const bool sounds = std::any_of(started_.begin(), started_.end(), [&](const StartedChord& s) {
      return s.panel == panel && player.Sounds(s.owner);
    });
    if (sounds) panels.push_back(panel);
  }
  return panels;
}

std::optional<int16_t> ChordBoard::Channel() const {
  // The range is tested before narrowing to 16 bits; position 15 gives none.
  if (!InRange(value_.channel, UsedChannels)) return std::nullopt;
  return static_cast<int16_t>(value_.channel);
}

std::string ChordBoard::ChordText(int panelId) const {
  const PanelShown* shown = ShownChord(panelId);
  return shown == nullptr ? std::string() : shown->text;
}

std::string ChordBoard::SoundingText(int panelId, std::span<const int16_t> notes) const {
  const PanelShown* shown = ShownChord(panelId);
  if (shown == nullptr) return {};
  return SoundingChordText(shown->root, ChordListOf(shown->chord->quality), shown->chord->chordType,
                           notes, naming_, words_.chords);
}

std::optional<SpelledNote> ChordBoard::PanelRoot(int panelId) const {
  const PanelShown* shown = ShownChord(panelId);
  if (shown == nullptr) return std::nullopt;
  return shown->root;
}

// Counts the steps of the chord type and not the notes of a press, so the voicing has no
// influence.
std::size_t ChordBoard::ChordSize(int panelId) const {
  const PanelShown* shown = ShownChord(panelId);
  if (shown == nullptr) return 0;
  return ChordSteps(ChordListOf(shown->chord->quality), shown->chord->chordType).size();
}

// Asks the panel table alone, so it can answer before the first refresh, when PlayState still
// gives none.
bool ChordBoard::IsChordPanel(int panelId) { return ChordSlot(panelId).has_value(); }

std::optional<PanelPlayState> ChordBoard::PlayState(int panelId) const {
  const PanelShown* shown = ShownChord(panelId);
  if (shown == nullptr) return std::nullopt;
  return shown->chord;
}

}  // namespace kiravo
