/*
 * Puts into words what the board shows and where its modulation and return buttons lead.
 * PanelContentText asks for a chord root first and tries a scale only when there is none;
 * ScaleOfPanel then picks key and kind, and ScaleText spells them. Scale texts and key names
 * depend on BoardKey, which reads key and mode from the form, and come out empty without it.
 */
#include "board/panel_texts.h"

#include "board/chord_panels.h"
#include "board/control_ids.h"
#include "harmony/key_table.h"
#include "harmony/scales.h"

namespace kiravo {

namespace {

struct ScaleShown {
  const KeyRecord* key;
  ScaleKind kind;
};

// What a scale panel's picture shows: the tonic's major scale, its minor scale (the natural one
// on a major board), the chosen kind on the tonic parallel's key.
std::optional<ScaleShown> ScaleOfPanel(const ChordBoard& board, int panelId) {
  const KeyRecord* tonic = KeyAt(board.Form().Selection(ids::KeyList));
  if (tonic == nullptr || !board.HasRefreshed()) return std::nullopt;
  const ScaleKind kind =
      ScaleKindAt(board.Form().Selection(ids::ScaleKind)).value_or(ScaleKind::Major);
  switch (panelId) {
    case ids::MajorScalePanel:
      return ScaleShown{tonic, ScaleKind::Major};
    case ids::MinorScalePanel:
      return ScaleShown{tonic, kind == ScaleKind::Major ? ScaleKind::NaturalMinor : kind};
    case ids::ParallelScalePanel:
      // The parallel's key comes from the chord panel's play state, while the kind is read from
      // the form's current selection. Without that state there is no scale to show.
      if (const std::optional<PanelPlayState> parallel = board.PlayState(ids::ParallelPanel)) {
        return ScaleShown{parallel->key, kind};
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::string ScaleText(const BoardForm& form, const ScaleShown& scale, KeyContext key,
                      NoteNaming naming) {
  // The root is spelled in the board's key, even for the parallel panel, whose scale stands on
  // another key.
  const SpelledNote root = SpellRoot(KeyIndexOf(scale.key->root), ModeOf(scale.kind), key);
  std::string text = NoteName(root, naming);
  // The list item is found by the enumeration's value, so both must keep the same order. An empty
  // item text leaves the kind out, and only the root stands before the colon.
  const std::string kind = form.ItemText(ids::ScaleKind, static_cast<int>(scale.kind));
  if (!kind.empty()) text += " " + kind;
  return text + ": " + NoteListText(SpellScaleNotes(root, scale.kind), naming);
}

std::string KeyNameAt(const BoardForm& form, std::optional<int> position, NoteNaming naming) {
  const std::optional<KeyContext> key = BoardKey(form);
  // Covers a button that leads nowhere as well as a position outside the key table. The name is
  // chosen for the board's mode.
  if (!position || KeyAt(*position) == nullptr || !key) return {};
  return KeyName(*position, key->mode, naming);
}

}  // namespace

std::optional<KeyContext> BoardKey(const BoardForm& form) {
  const int position = form.Selection(ids::KeyList);
  if (KeyAt(position) == nullptr) return std::nullopt;
  // A selection that is no scale kind counts as major, whereas a missing key above gives no
  // context at all.
  const ScaleKind kind = ScaleKindAt(form.Selection(ids::ScaleKind)).value_or(ScaleKind::Major);
  return KeyContext{position, ModeOf(kind)};
}

std::optional<SpelledNote> PanelChordRoot(const ChordBoard& board, int panelId) {
  return board.PanelRoot(panelId);
}

std::string PanelContentText(const ChordBoard& board, int panelId, NoteNaming naming) {
  if (const std::optional<SpelledNote> root = PanelChordRoot(board, panelId)) {
    const PanelPlayState state = *board.PlayState(panelId);
    return ChordText(*root, ChordListOf(state.quality), state.chordType, naming,
                     board.Words().chords);
  }
  const std::optional<ScaleShown> scale = ScaleOfPanel(board, panelId);
  const std::optional<KeyContext> key = BoardKey(board.Form());
  if (!scale || !key) return {};
  return ScaleText(board.Form(), *scale, *key, naming);
}

std::string ModulationTargetName(const ChordBoard& board, int buttonId, NoteNaming naming) {
  return KeyNameAt(board.Form(), board.ModulationTarget(buttonId), naming);
}

std::string ReturnTargetName(const ChordBoard& board, NoteNaming naming) {
  return KeyNameAt(board.Form(), board.ReturnTarget(), naming);
}

}  // namespace kiravo
