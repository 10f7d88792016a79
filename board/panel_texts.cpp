#include "board/panel_texts.h"

#include "board/chord_panels.h"
#include "harmony/key_table.h"

namespace kiravo {

namespace {

// The board as its last refresh computed it, named in the naming system; none before it.
std::optional<BoardDisplay> ShownIn(const ChordBoard& board, NoteNaming naming) {
  if (!board.Display()) return std::nullopt;
  if (naming == board.Naming()) return board.Display();
  BoardLook look;
  look.naming = naming;
  look.words = board.Words();
  return ComputeBoard(board.Board(), look);
}

}  // namespace

std::string PanelContentText(const ChordBoard& board, int panelId, NoteNaming naming) {
  const std::optional<std::size_t> index = PanelIndex(panelId);
  if (!index || !board.Display()) return {};
  return ShownIn(board, naming)->panels[*index].text;
}

std::string ModulationTargetName(const ChordBoard& board, int buttonId, NoteNaming naming) {
  const ChordPanel* panel = FindPanelByButton(buttonId);
  if (panel == nullptr || !board.Display()) return {};
  const BoardDisplay shown = *ShownIn(board, naming);
  const std::optional<ModulationShown>& modulation = shown.panels[*PanelIndex(panel->id)].modulation;
  return modulation ? modulation->targetName : std::string();
}

std::string ReturnTargetName(const ChordBoard& board, NoteNaming naming) {
  const std::optional<int> target = board.ReturnTarget();
  if (!target || KeyAt(*target) == nullptr) return {};
  return KeyName(*target, ModeOf(board.Board().scaleKind), naming);
}

}  // namespace kiravo
