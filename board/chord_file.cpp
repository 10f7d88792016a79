/*
 * Turns the chords a board would play into the bytes of a MIDI file, each chord with a text
 * marker. The whole-board and the single-panel writer both collect chords through PanelFileChord
 * and pass them to FileOf, which adds the key signature read from the form. A panel that yields no
 * chord is skipped, and an empty collection gives empty bytes. A bare board value takes the same
 * path once a temporary board has been set up and refreshed from it.
 */
#include "board/chord_file.h"

#include <algorithm>

#include "board/board_value.h"
#include "board/form_model.h"
#include "board/key_history.h"
#include "board/panel_texts.h"
#include "harmony/key_table.h"
#include "harmony/scales.h"

namespace kiravo {

namespace {

constexpr std::string_view TonicSymbol = "T";
constexpr std::string_view ParallelSymbol = "T(p)";

std::vector<uint8_t> FileOf(const std::vector<MarkedChord>& chords, const BoardForm& form) {
  if (chords.empty()) return {};
  // A form without a key still gets its file, with a default-constructed signature.
  return WriteChordFile(chords, BoardKeySignature(form).value_or(MidiKeySignature{}));
}

}  // namespace

std::string_view PanelFunctionSymbol(const BoardForm& form, int panelId) {
  const ChordPanel* panel = FindChordPanel(panelId);
  if (panel == nullptr || panel->kind != PanelKind::Chord) return {};
  switch (panel->content) {
    case PanelContent::TonicMajorChord:
    case PanelContent::TonicMinorChord:
      return TonicSymbol;
    case PanelContent::ParallelChord:
      return ParallelSymbol;
    default:
      break;
  }
  // Scale panels returned at the top and the switch took the tonic and parallel contents, so
  // whatever is not a subdominant here is a dominant.
  const bool subdominant = panel->content == PanelContent::SubdominantLeft ||
                           panel->content == PanelContent::SubdominantRight;
  const FunctionVariant variant =
      FunctionVariantAt(form.Selection(panel->variantSelector)).value_or(FunctionVariant::Plain);
  // The result is dereferenced without comparing it to end(), so a new FunctionVariant needs its
  // own row in VariantSymbols. With the Double variant a left subdominant panel gives "SS" and a
  // dominant one "DD".
  const auto row = std::find_if(VariantSymbols.begin(), VariantSymbols.end(),
                                [&](const VariantSymbolRow& r) { return r.variant == variant; });
  return subdominant ? row->subdominant : row->dominant;
}

std::optional<MidiKeySignature> BoardKeySignature(const BoardForm& form) {
  const std::optional<KeyContext> key = BoardKey(form);
  if (!key) return std::nullopt;
  return MidiKeySignature{static_cast<int8_t>(KeySignature(key->pitchClass, key->mode)),
                          key->mode == KeyMode::Minor ? MidiKeyMode::Minor : MidiKeyMode::Major};
}

std::string BoardKeyTitle(const BoardForm& form, NoteNaming naming) {
  const std::optional<KeyContext> key = BoardKey(form);
  if (!key) return {};
  std::string title = KeyName(key->pitchClass, key->mode, naming);
  // On a FormModel a missing selection is index -1, whose item text is empty, so the title stays
  // the bare key name.
  const std::string kind = form.ItemText(ids::ScaleKind, form.Selection(ids::ScaleKind));
  if (!kind.empty()) title += " " + kind;
  return title;
}

std::optional<MarkedChord> PanelFileChord(const ChordBoard& board, int panelId, NoteNaming naming) {
  const std::optional<PanelChord> chord = board.ChordToPlay(panelId);
  const std::optional<PanelPlayState> state = board.PlayState(panelId);
  const std::optional<SpelledNote> root = PanelChordRoot(board, panelId);
  if (!chord || !state || !root) return std::nullopt;
  std::string marker(PanelFunctionSymbol(board.Form(), panelId));
  marker += ": ";
  marker +=
      ChordName(*root, ChordListOf(state->quality), state->chordType, naming, board.Words().chords);
  return MarkedChord{std::move(marker), chord->channel, chord->notes};
}

std::vector<uint8_t> BoardChordFile(const ChordBoard& board, NoteNaming naming) {
  std::vector<MarkedChord> chords;
  for (int panelId : ChordFilePanels) {
    if (std::optional<MarkedChord> chord = PanelFileChord(board, panelId, naming)) {
      chords.push_back(std::move(*chord));
    }
  }
  return FileOf(chords, board.Form());
}

std::vector<uint8_t> PanelChordFile(const ChordBoard& board, int panelId, NoteNaming naming) {
  std::vector<MarkedChord> chords;
  if (std::optional<MarkedChord> chord = PanelFileChord(board, panelId, naming)) {
    chords.push_back(std::move(*chord));
  }
  return FileOf(chords, board.Form());
}

std::vector<uint8_t> BoardValueChordFile(const BoardValue& value, NoteNaming naming,
                                         const BoardWords& words) {
  FormModel form;
  KeyHistory history;
  // Declared before the board, form and history are destroyed after it.
  ChordBoard board(form, history);
  board.SetNoteNaming(naming);
  board.SetWords(words);
  board.InitialSelections();
  board.ShowBoard(value);
  // The refresh must come before the export: a board that was not refreshed plays nothing, and the
  // result would be empty.
  board.RefreshBoard();
  return BoardChordFile(board, naming);
}

}  // namespace kiravo
