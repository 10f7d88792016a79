// A board on a fake form, brought up as the form's start-up brings it up, and picture helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>
#include <string>
#include <string_view>

#include "board/chord_board.h"
#include "board/board_midi_file.h"
#include "board/control_ids.h"
#include "board/key_history.h"
#include "keyboard/buffer_surface.h"
#include "keyboard/keyboard_picture.h"
#include "tests/unit/board/fake_form.h"

namespace kiravo::testing {

// One picture drawn alone, as the panel should show it.
inline RgbImage PictureOf(std::string_view letters, std::string_view flags, bool redFrame = false) {
  BufferSurface surface(KeyboardPictureWidth, KeyboardPictureHeight);
  DrawKeyboard(surface, 0, 0, letters, flags);
  if (redFrame) DrawRedFrame(surface, {0, 0, KeyboardPictureWidth, KeyboardPictureHeight});
  return surface.Image();
}

// The board as its last refresh computed it, named in the naming system; none before it.
inline std::optional<BoardDisplay> ShownIn(const ChordBoard& board, NoteNaming naming) {
  if (!board.HasRefreshed()) return std::nullopt;
  BoardLook look;
  look.naming = naming;
  look.words = board.Words();
  return ComputeBoard(board.Board(), look);
}

// The board's file and a panel's chord in it, as the window writes them, with markers in the
// naming system.
inline std::vector<uint8_t> BoardChordFile(const ChordBoard& board, NoteNaming naming) {
  const std::optional<BoardDisplay> shown = ShownIn(board, naming);
  return shown ? kiravo::BoardChordFile(*shown, board.Board().channel) : std::vector<uint8_t>{};
}
inline std::vector<uint8_t> PanelChordFile(const ChordBoard& board, int panelId, NoteNaming naming) {
  const std::optional<BoardDisplay> shown = ShownIn(board, naming);
  return shown ? kiravo::PanelChordFile(*shown, board.Board().channel, panelId)
               : std::vector<uint8_t>{};
}
inline std::optional<MarkedChord> PanelFileChord(const ChordBoard& board, int panelId,
                                                 NoteNaming naming) {
  const std::optional<BoardDisplay> shown = ShownIn(board, naming);
  if (!shown) return std::nullopt;
  return kiravo::PanelFileChord(*shown, board.Board().channel, panelId);
}

class BoardTest : public ::testing::Test {
 protected:
  explicit BoardTest(std::set<int> missing = {}) : form(std::move(missing)) {}

  // The start-up selections, the MIDI group's octave "+5" and channel "1", then the first refresh.
  void StartUp() {
    board.InitialSelections();
    board.Select(ids::MidiOctave, 5);
    board.Select(ids::MidiChannel, 0);
    board.RefreshBoard();
  }

  // What the form does on a selection the user makes: the board takes it and redraws.
  void UserSelects(int id, int position) {
    board.Select(id, position);
    board.RefreshBoard();
  }

  std::string KeyShown() const { return form.ItemText(ids::KeyList, form.Selection(ids::KeyList)); }

  RgbImage PanelPicture(int panelId) const { return form.Region(*form.PanelRect(panelId)); }

  FakeForm form;
  KeyHistory history;
  ChordBoard board{form, history};
};

}  // namespace kiravo::testing
