// A board on a fake form, brought up as the form's start-up brings it up, and picture helpers.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "board/chord_board.h"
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

class BoardTest : public ::testing::Test {
 protected:
  explicit BoardTest(std::set<int> missing = {}) : form(std::move(missing)) {}

  // The start-up selections, the MIDI group's octave "+5" and channel "1", then the first refresh.
  void StartUp() {
    board.InitialSelections();
    form.Select(ids::MidiOctave, 5);
    form.Select(ids::MidiChannel, 0);
    board.RefreshBoard();
  }

  // What the form does on a selection the user makes.
  void UserSelects(int id, int position) {
    form.Select(id, position);
    board.RefreshBoard();
  }

  std::string KeyShown() const { return form.ItemText(ids::KeyList, form.Selection(ids::KeyList)); }

  RgbImage PanelPicture(int panelId) const { return form.Region(*form.PanelRect(panelId)); }

  FakeForm form;
  KeyHistory history;
  ChordBoard board{form, history};
};

}  // namespace kiravo::testing
