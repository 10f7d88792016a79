// The board's rules: the tonic's chords and scales, the functions and their variants, the tonic
// parallel, how each is named and drawn, and where the modulation buttons lead.
#include "board/board_display.h"

#include <algorithm>
#include <string_view>

#include "board/form_template.h"
#include "harmony/fixed_field.h"
#include "harmony/key_table.h"
#include "harmony/note_letters.h"
#include "text/ascii_case.h"

namespace kiravo {

namespace {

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

// Row format: variant, its function symbol on the subdominant side, on the dominant side. The
// symbols are how the variant selectors' items begin; "(auto)" is the plain function.
struct VariantSymbolRow {
  FunctionVariant variant;
  std::string_view subdominant;
  std::string_view dominant;
};
constexpr std::array<VariantSymbolRow, 8> VariantSymbols = {{
    {FunctionVariant::Plain, "S", "D"},
    {FunctionVariant::MajorOnRoot, "S", "D"},
    {FunctionVariant::MinorOnRoot, "S(m)", "D(m)"},
    {FunctionVariant::Parallel, "S(p)", "D(p)"},
    {FunctionVariant::ParallelMajor, "S(p)#", "D(p)#"},
    {FunctionVariant::MinorRelative, "S(m-p)", "D(m-p)"},
    {FunctionVariant::Double, "SS", "DD"},
    {FunctionVariant::DoubleParallel, "SS(p)", "DD(p)"},
}};
static_assert(VariantSymbols.size() == FunctionVariantCount, "one row per variant");

constexpr std::string_view TonicSymbol = "T";
constexpr std::string_view ParallelSymbol = "T(p)";

constexpr int PitchClassOf(const KeyRecord& key) {
  return static_cast<int>(&key - KeyTable.data());
}

bool IsSubdominant(PanelContent content) {
  return content == PanelContent::SubdominantLeft || content == PanelContent::SubdominantRight;
}
bool IsLeft(PanelContent content) {
  return content == PanelContent::SubdominantLeft || content == PanelContent::DominantLeft;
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

FunctionVariant VariantOf(const BoardValue& value, const ChordPanel& panel) {
  const std::optional<std::size_t> slot = VariantSlot(panel);
  if (!slot) return FunctionVariant::Plain;
  return FunctionVariantAt(static_cast<int>(value.variants[*slot])).value_or(FunctionVariant::Plain);
}

static_assert(ScaleKindItems.size() == ScaleKindCount, "one list item per scale kind");

// One computation: the value's choices read once, then every panel in the order of the table.
class Computation {
 public:
  Computation(const BoardValue& value, const BoardLook& look) : value_(value), look_(look) {
    scaleKind_ = ScaleKindAt(static_cast<int>(value.scaleKind)).value_or(ScaleKind::Major);
    majorMode_ = scaleKind_ == ScaleKind::Major;
    const bool octaveShown = value.octave >= 0 && value.octave < OctaveItemCount;
    octave_ = octaveShown ? value.octave : BoardValue{}.octave;
    tonic_ = KeyAt(value.keyPosition);
    if (tonic_ == nullptr) tonic_ = KeyAt(0);
    context_ = {PitchClassOf(*tonic_), ModeOf(scaleKind_)};
  }

  BoardDisplay Run() {
    out_.keyNames = KeyNames(context_.mode, look_.naming);
    out_.keyTitle = KeyName(context_.pitchClass, context_.mode, look_.naming) + " " +
                    look_.words.scaleKinds[static_cast<std::size_t>(scaleKind_)];
    out_.keySignature = {static_cast<int8_t>(KeySignature(context_.pitchClass, context_.mode)),
                         context_.mode == KeyMode::Minor ? MidiKeyMode::Minor : MidiKeyMode::Major};
    if (look_.returnKey && KeyAt(*look_.returnKey) != nullptr) {
      out_.returnName = KeyName(*look_.returnKey, context_.mode, look_.naming);
    }
    for (std::size_t i = 0; i < ChordPanels.size(); ++i) {
      if (ChordPanels[i].qualityLabel != NoId) out_.panels[i].qualityLabel = look_.words.majorLabel;
    }
    const KeyRecord& tonic = *tonic_;
    TonicPanels(tonic);
    ScalePanel(PanelContent::MajorScale, ScaleKind::Major, tonic, FieldText(tonic.majorScaleFlags));
    ScalePanel(PanelContent::MinorScale, majorMode_ ? ScaleKind::NaturalMinor : scaleKind_, tonic,
               FieldText(tonic.minorScaleFlags));
    for (const ChordPanel& panel : ChordPanels) {
      if (panel.variantSelector != NoId) FunctionPanel(panel, tonic);
    }
    ParallelPanels(tonic);
    FileNotes();
    return std::move(out_);
  }

 private:
  PanelShown& Panel(PanelContent content) { return out_.panels[static_cast<std::size_t>(content)]; }

  // A root on this board as a musician spells it: in its own mode, nearest the board's key.
  SpelledNote Root(const KeyRecord& key, KeyMode mode) const {
    return SpellRoot(PitchClassOf(key), mode, context_);
  }

  // A modulation button names the key it leads to in the board's mode.
  void Modulation(PanelContent content, const KeyRecord& key) {
    const int target = PitchClassOf(key);
    Panel(content).modulation = ModulationShown{NoteName(Root(key, context_.mode), look_.naming),
                                                target,
                                                KeyName(target, context_.mode, look_.naming)};
  }

  void ChordTypeList(std::size_t slot, ChordList list, SpelledNote root) {
    std::vector<std::string>& items = out_.chordTypeItems[slot];
    items.clear();
    for (std::size_t i = 0; i < ChordTypeCountOf(list); ++i) {
      items.push_back(
          ChordTypeItemText(root, list, static_cast<int16_t>(i), look_.naming, look_.words.chords));
    }
  }

  // A position past the end of the panel's list (the tonic's minor panel shares the selector of
  // the longer major list; a variant may change the list) plays the list's first type.
  int16_t ChordType(std::size_t slot, ChordList list) const {
    const int type = value_.chordTypes[slot];
    const bool listed = type >= 0 && type < static_cast<int>(ChordTypeCountOf(list));
    return static_cast<int16_t>(listed ? type : 0);
  }

  // A chord panel: its chord, notes, texts and picture. In Grundstellung the first twelve types
  // are drawn from the chord's letters with the key's triad flags; the later types, and every
  // type in any other voicing, from the notes, a note above the picture shown an octave lower.
  void ChordPanelOf(const ChordPanel& panel, const KeyRecord& key, ChordQuality quality,
                    SpelledNote root, bool redFrame = false) {
    PanelShown& shown = Panel(panel.content);
    const std::size_t typeSlot = *ChordTypeSlot(panel);
    const ChordList list = ChordListOf(quality);
    const PanelPlayState chord{ChordType(typeSlot, list), quality, &key};
    const std::size_t slot = *ChordSlot(panel.id);
    shown.chord = chord;
    shown.root = root;
    shown.notes = PanelNotes(chord, value_.voicings[slot], look_.previous, octave_);
    shown.text = ChordText(root, list, chord.chordType, look_.naming, look_.words.chords);
    shown.marker = std::string(FunctionSymbol(panel, value_)) + ": " +
                   ChordName(root, list, chord.chordType, look_.naming, look_.words.chords);
    const std::vector<int16_t> rootPosition =
        ChordNotes(list, chord.chordType, key, static_cast<int16_t>(octave_));
    if (shown.notes == rootPosition && chord.chordType < static_cast<int>(FirstChordTypeCount)) {
      const bool minor = quality == ChordQuality::Minor;
      const std::string_view flags =
          minor ? FieldText(key.minorTriadFlags) : FieldText(key.majorTriadFlags);
      shown.picture = {SpellChord(list, chord.chordType, key), std::string(flags), redFrame};
    } else {
      const PictureMarks marks =
          MarksOfNotes(FoldIntoPicture(shown.notes, 12 * octave_), 12 * octave_);
      shown.picture = {marks.letters, marks.flags, redFrame};
    }
    if (quality == ChordQuality::Minor && panel.qualityLabel != NoId) {
      shown.qualityLabel = look_.words.minorLabel;
    }
  }

  void ScalePanel(PanelContent content, ScaleKind kind, const KeyRecord& key,
                  std::string_view flags) {
    PanelShown& shown = Panel(content);
    shown.picture = {SpellScale(kind, key), std::string(flags), false};
    const SpelledNote root = SpellRoot(KeyIndexOf(key.root), ModeOf(kind), context_);
    shown.text = NoteName(root, look_.naming) + " " +
                 look_.words.scaleKinds[static_cast<std::size_t>(kind)] + ": " +
                 NoteListText(SpellScaleNotes(root, kind), look_.naming);
  }

  void TonicPanels(const KeyRecord& tonic) {
    ChordTypeList(0, ChordListOf(scaleKind_), Root(tonic, ModeOf(scaleKind_)));
    ChordPanelOf(ChordPanels[static_cast<std::size_t>(PanelContent::TonicMajorChord)], tonic,
                 ChordQuality::Major, Root(tonic, KeyMode::Major), majorMode_);
    ChordPanelOf(ChordPanels[static_cast<std::size_t>(PanelContent::TonicMinorChord)], tonic,
                 ChordQuality::Minor, Root(tonic, KeyMode::Minor), !majorMode_);
  }

  void FunctionPanel(const ChordPanel& panel, const KeyRecord& tonic) {
    const bool subdominant = IsSubdominant(panel.content);
    const FunctionSide side = subdominant ? FunctionSide::Subdominant : FunctionSide::Dominant;
    const ResolvedFunction resolved = ResolveFunctionVariant(
        VariantOf(value_, panel), side, tonic, DefaultQuality(side, scaleKind_), scaleKind_);
    // The left buttons always name the plain function key, the right ones their panel's key.
    if (IsLeft(panel.content)) {
      if (const KeyRecord* plain = FindKeyByRoot(subdominant ? tonic.subdominant : tonic.dominant)) {
        Modulation(panel.content, *plain);
      }
    } else if (resolved.key != nullptr) {
      Modulation(panel.content, *resolved.key);
    }
    if (resolved.key == nullptr) return;
    ListedChord(panel, *resolved.key, resolved.quality);
  }

  // A chord panel whose list is its own: the list named for the chord's root.
  void ListedChord(const ChordPanel& panel, const KeyRecord& key, ChordQuality quality) {
    const ChordList list = ChordListOf(quality);
    const SpelledNote root = Root(key, ModeOf(list));
    ChordTypeList(*ChordTypeSlot(panel), list, root);
    ChordPanelOf(panel, key, quality, root);
  }

  // A major key's parallel is its relative minor; a minor key's is the major key whose relative
  // minor it is (A minor -> C major, D# minor -> F# major). Its scale is that key's own: the
  // natural minor scale of the relative minor, the major scale of the relative major.
  void ParallelPanels(const KeyRecord& tonic) {
    const KeyRecord* parallel =
        majorMode_ ? FindKeyByRoot(tonic.relative) : FindKeyByRelative(tonic.root);
    if (parallel == nullptr) return;
    Modulation(PanelContent::ParallelChord, *parallel);
    ListedChord(ChordPanels[static_cast<std::size_t>(PanelContent::ParallelChord)], *parallel,
                majorMode_ ? ChordQuality::Minor : ChordQuality::Major);
    if (majorMode_) {
      ScalePanel(PanelContent::ParallelScale, ScaleKind::NaturalMinor, *parallel,
                 FieldText(parallel->minorScaleFlags));
    } else {
      ScalePanel(PanelContent::ParallelScale, ScaleKind::Major, *parallel,
                 FieldText(parallel->majorScaleFlags));
    }
  }

  // The chord panels in the file's order, each at Nah an der vorigen led from the one before.
  void FileNotes() {
    std::vector<int16_t> before;
    for (int panelId : ChordPanelIds) {
      PanelShown& shown = out_.panels[*PanelIndex(panelId)];
      if (!shown.chord) continue;
      const Voicing voicing = value_.voicings[*ChordSlot(panelId)];
      shown.fileNotes = voicing == Voicing::Nearest
                            ? PanelNotes(*shown.chord, voicing, before, octave_)
                            : shown.notes;
      before = shown.fileNotes;
    }
  }

  const BoardValue& value_;
  const BoardLook& look_;
  BoardDisplay out_;
  ScaleKind scaleKind_ = ScaleKind::Major;
  bool majorMode_ = true;
  int octave_ = 5;
  const KeyRecord* tonic_ = nullptr;
  KeyContext context_;
};

}  // namespace

std::vector<int16_t> PanelNotes(const PanelPlayState& chord, Voicing voicing,
                                std::span<const int16_t> previous, int octave) {
  const std::vector<int16_t> rootPosition = ChordNotes(ChordListOf(chord.quality), chord.chordType,
                                                       *chord.key, static_cast<int16_t>(octave));
  return VoiceChord(rootPosition, voicing, previous, 12 * octave);
}

std::optional<std::size_t> PanelIndex(int panelId) {
  for (std::size_t i = 0; i < ChordPanels.size(); ++i) {
    if (ChordPanels[i].id == panelId) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> ChordSlot(int panelId) {
  std::size_t slot = 0;
  for (const ChordPanel& panel : ChordPanels) {
    if (panel.kind != PanelKind::Chord) continue;
    if (panel.id == panelId) return slot;
    ++slot;
  }
  return std::nullopt;
}

std::string_view FunctionSymbol(const ChordPanel& panel, const BoardValue& value) {
  if (panel.kind != PanelKind::Chord) return {};
  switch (panel.content) {
    case PanelContent::TonicMajorChord:
    case PanelContent::TonicMinorChord:
      return TonicSymbol;
    case PanelContent::ParallelChord:
      return ParallelSymbol;
    default:
      break;
  }
  const FunctionVariant variant = VariantOf(value, panel);
  const auto row = std::find_if(VariantSymbols.begin(), VariantSymbols.end(),
                                [&](const VariantSymbolRow& r) { return r.variant == variant; });
  return IsSubdominant(panel.content) ? row->subdominant : row->dominant;
}

BoardDisplay ComputeBoard(const BoardValue& value, const BoardLook& look) {
  return Computation(value, look).Run();
}

}  // namespace kiravo
