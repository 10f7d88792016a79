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
#include "harmony/notation.h"
#include "harmony/note_letters.h"
#include "harmony/scales.h"
#include "harmony/voicing.h"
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

constexpr int PitchClassOf(const KeyRecord& key) {
  return static_cast<int>(&key - KeyTable.data());
}

// The octave the pictures are voiced in when the form shows none.
constexpr int16_t PictureOctave = 5;

// The octave the form shows, or none outside its items.
std::optional<int16_t> ShownOctave(const BoardForm& form) {
  const int octave = form.Selection(ids::MidiOctave);
  if (octave < 0 || octave >= OctaveItemCount) return std::nullopt;
  return static_cast<int16_t>(octave);
}

// The notes a press on a chord panel plays at the octave: the chord in the panel's voicing, inside
// the picture of that octave.
std::vector<int16_t> VoicedNotes(const PanelPlayState& state, Voicing voicing,
                                 std::span<const int16_t> previous, int16_t octave) {
  const std::vector<int16_t> rootPosition =
      ChordNotes(ChordListOf(state.quality), state.chordType, *state.key, octave);
  return VoiceChord(rootPosition, voicing, previous, 12 * octave);
}

// What a refresh needs of the board besides the form: naming, voicings, the chord played last.
struct BoardLook {
  NoteNaming naming;
  const BoardWords& words;
  const std::array<Voicing, ChordPanelCount>& voicings;
  std::span<const int16_t> previous;
};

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

using ChordTypes = std::array<int, BoardChordTypeSelectors.size()>;

// The position of a chord-type selector in BoardChordTypeSelectors.
std::size_t ChordTypeSlot(int selector) {
  const auto it = std::find(BoardChordTypeSelectors.begin(), BoardChordTypeSelectors.end(), selector);
  return static_cast<std::size_t>(it - BoardChordTypeSelectors.begin());
}

// One run of the refresh: the surface and the values read before anything is rebuilt.
class RefreshRun {
 public:
  RefreshRun(BoardForm& form, std::array<PanelShown, ChordPanelCount>& shown, const BoardLook& look,
             const std::optional<ChordTypes>& pending)
      : form_(form), shown_(shown), look_(look), surface_(form.BeginDrawing()) {
    for (std::size_t i = 0; i < RememberedSelectors.size(); ++i) {
      const int selector = RememberedSelectors[i];
      const int position = pending ? (*pending)[ChordTypeSlot(selector)] : form_.Selection(selector);
      remembered_[i] = static_cast<int16_t>(std::max(0, position));
    }
  }
  ~RefreshRun() { form_.EndDrawing(); }
  RefreshRun(const RefreshRun&) = delete;
  RefreshRun& operator=(const RefreshRun&) = delete;

  void Run() {
    for (const ChordPanel& panel : ChordPanels) {
      if (panel.qualityLabel != NoId) form_.SetText(panel.qualityLabel, look_.words.majorLabel);
    }
    // No scale kind shown counts as major.
    scaleKind_ = ScaleKindAt(form_.Selection(ids::ScaleKind)).value_or(ScaleKind::Major);
    majorMode_ = scaleKind_ == ScaleKind::Major;
    NameTheKeys();
    const KeyRecord* tonic = KeyAt(form_.Selection(ids::KeyList));
    if (tonic == nullptr) return;
    context_ = {PitchClassOf(*tonic), ModeOf(scaleKind_)};
    octave_ = ShownOctave(form_).value_or(PictureOctave);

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

  std::size_t SlotOf(int panelId) const { return *PlaySlot(panelId); }

  // The key list in the current naming system; the keys' usual names differ between the modes.
  void NameTheKeys() {
    if (form_.ItemCount(ids::KeyList) != static_cast<int>(KeyListNames.size())) return;
    const std::array<std::string, 12> names = KeyNames(ModeOf(scaleKind_), look_.naming);
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      const std::string& name = names[static_cast<std::size_t>(i)];
      if (form_.ItemText(ids::KeyList, i) != name) form_.SetItemText(ids::KeyList, i, name);
    }
  }

  // A root on this board as a musician spells it: in its own mode, nearest the board's key.
  SpelledNote Root(const KeyRecord& key, KeyMode mode) const {
    return SpellRoot(PitchClassOf(key), mode, context_);
  }

  // A modulation button names the key it leads to in the board's mode. Every letter of the
  // alphabet is the root of a record.
  std::string KeyCaption(char letter) const {
    const KeyRecord* key = FindKeyByRoot(letter);
    return key == nullptr ? std::string() : NoteName(Root(*key, context_.mode), look_.naming);
  }

  void Draw(int panelId, std::string_view letters, std::string_view flags, bool redFrame = false) {
    const std::optional<Rect> rect = form_.PanelRect(panelId);
    if (surface_ == nullptr || !rect) return;
    DrawKeyboard(*surface_, static_cast<int16_t>(rect->left), static_cast<int16_t>(rect->top),
                 letters, flags);
    if (redFrame) DrawRedFrame(*surface_, *rect);
  }

  // Refills a chord-type selector for the root and puts back the position it had.
  void RebuildList(int selector, ChordList list, SpelledNote root) {
    std::array<std::string, ChordTypeCount> items;
    for (std::size_t i = 0; i < items.size(); ++i) {
      items[i] =
          ChordTypeItemText(root, list, static_cast<int16_t>(i), look_.naming, look_.words.chords);
    }
    form_.ReplaceItems(selector, items);
    form_.Select(selector, Remembered(selector));
  }

  // Records a chord panel and draws it: in Grundstellung the Parts' letters with the key's triad
  // flags, in any other voicing exactly the notes a press plays.
  void ChordPicture(int panelId, const PanelPlayState& state, SpelledNote root,
                    bool redFrame = false) {
    const std::size_t slot = SlotOf(panelId);
    shown_[slot] = {state, root};
    const KeyRecord& key = *state.key;
    const ChordList list = ChordListOf(state.quality);
    const std::vector<int16_t> rootPosition = ChordNotes(list, state.chordType, key, octave_);
    const std::vector<int16_t> voiced =
        VoicedNotes(state, look_.voicings[slot], look_.previous, octave_);
    if (voiced == rootPosition) {
      const bool minor = state.quality == ChordQuality::Minor;
      Draw(panelId, SpellChord(list, state.chordType, key),
           minor ? FieldText(key.minorTriadFlags) : FieldText(key.majorTriadFlags), redFrame);
      return;
    }
    const PictureMarks marks = MarksOfNotes(voiced, 12 * octave_);
    Draw(panelId, marks.letters, marks.flags, redFrame);
  }

  void TonicPanels(const KeyRecord& tonic) {
    const int16_t p = Remembered(ids::TonicChordType);
    RebuildList(ids::TonicChordType, ChordListOf(scaleKind_), Root(tonic, ModeOf(scaleKind_)));
    ChordPicture(ids::TonicMajorPanel, {p, ChordQuality::Major, &tonic},
                 Root(tonic, KeyMode::Major), majorMode_);
    ChordPicture(ids::TonicMinorPanel, {p, ChordQuality::Minor, &tonic},
                 Root(tonic, KeyMode::Minor), !majorMode_);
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
                    KeyCaption(subdominant ? tonic.subdominant : tonic.dominant));
    } else if (resolved.key != nullptr) {
      form_.SetText(panel.modulationButton, KeyCaption(resolved.key->root));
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
    form_.SetText(ids::ParallelButton, KeyCaption(parallel->root));
    ChordPanelOf(*FindChordPanel(ids::ParallelPanel), *parallel,
                 majorMode_ ? ChordQuality::Minor : ChordQuality::Major);
    Draw(ids::ParallelScalePanel, SpellScale(scaleKind_, *parallel),
         majorMode_ ? FieldText(parallel->majorScaleFlags) : FieldText(parallel->minorScaleFlags));
  }

  // A chord panel on the key: its list, its play state, its picture and its quality label.
  void ChordPanelOf(const ChordPanel& panel, const KeyRecord& key, ChordQuality quality) {
    const int16_t p = Remembered(panel.chordTypeSelector);
    const ChordList list = ChordListOf(quality);
    const SpelledNote root = Root(key, ModeOf(list));
    // The list ends up as the one the chord comes from; filling it once gives the same result.
    RebuildList(panel.chordTypeSelector, list, root);
    ChordPicture(panel.id, {p, quality, &key}, root);
    if (quality == ChordQuality::Minor) form_.SetText(panel.qualityLabel, look_.words.minorLabel);
  }

  BoardForm& form_;
  std::array<PanelShown, ChordPanelCount>& shown_;
  const BoardLook& look_;
  DrawingSurface* surface_;
  std::array<int16_t, RememberedSelectors.size()> remembered_{};
  ScaleKind scaleKind_ = ScaleKind::Major;
  bool majorMode_ = true;
  KeyContext context_;
  int16_t octave_ = PictureOctave;
};

}  // namespace

ChordBoard::ChordBoard(BoardForm& form, KeyHistory& history) : form_(form), history_(history) {}

void ChordBoard::FillKeyList() {
  if (!keyListPending_) return;
  if (form_.HasControl(ids::KeyList)) {
    for (const std::string& name : KeyNames(KeyMode::Major, naming_)) {
      form_.AppendItem(ids::KeyList, name);
    }
  }
  keyListPending_ = false;
}

void ChordBoard::InitialSelections() {
  FillKeyList();
  history_.Clear();
  voicings_ = {};
  previous_.clear();
  form_.Select(ids::KeyList, 0);
  form_.Select(ids::ScaleKind, static_cast<int>(ScaleKind::Major));
  form_.Select(ids::SubdominantLeftVariant, static_cast<int>(FunctionVariant::Plain));
  form_.Select(ids::DominantLeftVariant, static_cast<int>(FunctionVariant::Plain));
  form_.Select(ids::SubdominantRightVariant, static_cast<int>(FunctionVariant::Double));
  form_.Select(ids::DominantRightVariant, static_cast<int>(FunctionVariant::Double));
}

void ChordBoard::RefreshBoard() {
  refreshed_ = true;
  const BoardLook look{naming_, words_, voicings_, previous_};
  RefreshRun(form_, shown_, look, pendingChordTypes_).Run();
  pendingChordTypes_.reset();
  if (refreshListener_) refreshListener_();
}

BoardValue ChordBoard::Board() const {
  BoardValue board;
  const auto positionOr = [this](int id, int fallback) {
    const int position = form_.Selection(id);
    return position < 0 ? fallback : position;
  };
  if (KeyAt(form_.Selection(ids::KeyList)) != nullptr) board.keyPosition = form_.Selection(ids::KeyList);
  board.scaleKind = ScaleKindAt(form_.Selection(ids::ScaleKind)).value_or(board.scaleKind);
  for (std::size_t i = 0; i < BoardVariantSelectors.size(); ++i) {
    board.variants[i] =
        FunctionVariantAt(form_.Selection(BoardVariantSelectors[i])).value_or(board.variants[i]);
  }
  for (std::size_t i = 0; i < BoardChordTypeSelectors.size(); ++i) {
    board.chordTypes[i] = pendingChordTypes_ ? (*pendingChordTypes_)[i]
                                             : positionOr(BoardChordTypeSelectors[i], 0);
  }
  board.voicings = voicings_;
  board.channel = positionOr(ids::MidiChannel, board.channel);
  board.octave = positionOr(ids::MidiOctave, board.octave);
  return board;
}

void ChordBoard::ShowBoard(const BoardValue& board) {
  FillKeyList();
  form_.Select(ids::KeyList, board.keyPosition);
  form_.Select(ids::ScaleKind, static_cast<int>(board.scaleKind));
  for (std::size_t i = 0; i < BoardVariantSelectors.size(); ++i) {
    form_.Select(BoardVariantSelectors[i], static_cast<int>(board.variants[i]));
  }
  // Lists a refresh has filled take their positions now; before that, the next refresh takes them.
  bool allSelected = true;
  for (std::size_t i = 0; i < BoardChordTypeSelectors.size(); ++i) {
    const int selector = BoardChordTypeSelectors[i];
    if (form_.ItemCount(selector) > board.chordTypes[i]) {
      form_.Select(selector, board.chordTypes[i]);
    } else {
      allSelected = false;
    }
  }
  pendingChordTypes_.reset();
  if (!allSelected) pendingChordTypes_ = board.chordTypes;
  voicings_ = board.voicings;
  form_.Select(ids::MidiChannel, board.channel);
  form_.Select(ids::MidiOctave, board.octave);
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
  // The caption names its key in the current system, spelled as the board spells it, which may
  // differ from the key list's name for the key (Ges leads to the list's Fis).
  const int position = PitchClassOfName(form_.Text(buttonId), naming_);
  if (position < 0 || position >= form_.ItemCount(ids::KeyList)) return std::nullopt;
  return position;
}

void ChordBoard::ReturnToLastKey() {
  if (history_.Empty() || !form_.HasControl(ids::KeyList)) return;
  form_.Select(ids::KeyList, *history_.Pop());
  RefreshBoard();
}

std::optional<Voicing> ChordBoard::VoicingOf(int panelId) const {
  const std::optional<std::size_t> slot = PlaySlot(panelId);
  if (!slot) return std::nullopt;
  return voicings_[*slot];
}

void ChordBoard::SetVoicing(int panelId, Voicing voicing) {
  if (const std::optional<std::size_t> slot = PlaySlot(panelId)) voicings_[*slot] = voicing;
}

bool ChordBoard::FollowsThePlayedChord() const {
  return std::find(voicings_.begin(), voicings_.end(), Voicing::Nearest) != voicings_.end();
}

std::optional<PanelChord> ChordBoard::ChordToPlay(int panelId) const {
  const std::optional<std::size_t> slot = PlaySlot(panelId);
  if (!slot || !refreshed_) return std::nullopt;
  const PanelPlayState& state = shown_[*slot].play;
  if (state.key == nullptr) return std::nullopt;
  // Without a channel or octave shown there is nothing sensible to play.
  const std::optional<int16_t> octave = ShownOctave(form_);
  const std::optional<int16_t> channel = Channel();
  if (!octave || !channel) return std::nullopt;
  return PanelChord{*channel, VoicedNotes(state, voicings_[*slot], previous_, *octave)};
}

std::optional<PanelChord> ChordBoard::StartChord(int panelId) {
  std::optional<PanelChord> chord = ChordToPlay(panelId);
  if (chord) {
    previous_ = chord->notes;
    ++plays_;
  }
  return chord;
}

void ChordBoard::PlayPanel(int panelId, ChordPlayer& player, MidiHandle port, ChordOwner owner,
                           uint8_t velocity) {
  const std::optional<PanelChord> chord = StartChord(panelId);
  if (!chord) return;
  std::erase_if(started_, [owner](const StartedChord& started) { return started.owner == owner; });
  started_.push_back({owner, SoundingText(panelId, chord->notes)});
  player.PlayChord(port, chord->channel, chord->notes, velocity, owner);
}

std::string ChordBoard::SoundingLine(const ChordPlayer& player) const {
  const auto& sounding = player.SoundingNotes();
  for (auto started = started_.rbegin(); started != started_.rend(); ++started) {
    const bool sounds =
        std::any_of(sounding.begin(), sounding.end(), [&](const SoundingNote& note) {
          // A note that ended but waits for another chord of its pitch no longer counts.
          return note.owner == started->owner && note.state != NoteState::Waiting;
        });
    if (sounds) return started->text;
  }
  return {};
}

std::optional<int16_t> ChordBoard::Channel() const {
  const int channel = form_.Selection(ids::MidiChannel);
  if (channel < 0 || channel >= UsedChannels) return std::nullopt;
  return static_cast<int16_t>(channel);
}

std::string ChordBoard::ChordText(int panelId) const {
  const std::optional<std::size_t> slot = PlaySlot(panelId);
  if (!slot || shown_[*slot].play.key == nullptr) return {};
  const PanelShown& shown = shown_[*slot];
  return kiravo::ChordText(shown.root, ChordListOf(shown.play.quality), shown.play.chordType,
                           naming_, words_.chords);
}

std::string ChordBoard::SoundingText(int panelId, std::span<const int16_t> notes) const {
  const std::optional<std::size_t> slot = PlaySlot(panelId);
  if (!slot || shown_[*slot].play.key == nullptr) return {};
  const PanelShown& shown = shown_[*slot];
  return SoundingChordText(shown.root, ChordListOf(shown.play.quality), shown.play.chordType, notes,
                           naming_, words_.chords);
}

std::optional<SpelledNote> ChordBoard::PanelRoot(int panelId) const {
  const std::optional<std::size_t> slot = PlaySlot(panelId);
  if (!slot || shown_[*slot].play.key == nullptr) return std::nullopt;
  return shown_[*slot].root;
}

std::size_t ChordBoard::ChordSize(int panelId) const {
  const std::optional<std::size_t> slot = PlaySlot(panelId);
  if (!slot || shown_[*slot].play.key == nullptr) return 0;
  const PanelPlayState& state = shown_[*slot].play;
  return ChordSteps(ChordListOf(state.quality), state.chordType).size();
}

bool ChordBoard::IsChordPanel(int panelId) { return PlaySlot(panelId).has_value(); }

std::optional<PanelPlayState> ChordBoard::PlayState(int panelId) const {
  const std::optional<std::size_t> slot = PlaySlot(panelId);
  if (!slot || shown_[*slot].play.key == nullptr) return std::nullopt;
  return shown_[*slot].play;
}

}  // namespace kiravo
