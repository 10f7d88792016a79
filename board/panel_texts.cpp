#include "board/panel_texts.h"

#include "board/chord_panels.h"
#include "harmony/key_table.h"

namespace kiravo {

namespace {

// The panel as the last refresh computed it, named in the naming system: the refresh's own when it
// is named so already (as on every refresh), else computed once more; none before the first.
std::optional<PanelShown> PanelIn(const ChordBoard& board, std::size_t index, NoteNaming naming) {
  if (!board.Display()) return std::nullopt;
  if (naming == board.Naming()) return board.Display()->panels[index];
  BoardLook look;
  look.naming = naming;
  look.words = board.Words();
  return ComputeBoard(board.Board(), look).panels[index];
}

}  // namespace

std::string PanelContentText(const ChordBoard& board, int panelId, NoteNaming naming) {
  const std::optional<std::size_t> index = PanelIndex(panelId);
  if (!index) return {};
  const std::optional<PanelShown> panel = PanelIn(board, *index, naming);
  return panel ? panel->text : std::string();
}

std::string ModulationTargetName(const ChordBoard& board, int buttonId, NoteNaming naming) {
  const ChordPanel* row = FindPanelByButton(buttonId);
  if (row == nullptr) return {};
  const std::optional<PanelShown> panel = PanelIn(board, *PanelIndex(row->id), naming);
  return panel && panel->modulation ? panel->modulation->targetName : std::string();
}

std::string ReturnTargetName(const ChordBoard& board, NoteNaming naming) {
  const std::optional<int> target = board.ReturnTarget();
  if (!target || KeyAt(*target) == nullptr) return {};
  return KeyName(*target, ModeOf(board.Board().scaleKind), naming);
}

}  // namespace kiravo
