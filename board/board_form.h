// The board's view as the board writes it: the Qt form implements it and tests fake it. The board
// reads nothing back but the view's shape (its controls, a list's items, a panel's place).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "keyboard/drawing_surface.h"

namespace kiravo {

// Controls are named by their ids; an id the form lacks reads as empty and ignores writes.
// Selections made through this interface notify nobody and start no refresh.
class BoardForm {
 public:
  virtual ~BoardForm() = default;
  virtual bool HasControl(int id) const = 0;
  virtual int ItemCount(int id) const = 0;
  virtual std::string ItemText(int id, int index) const = 0;
  virtual void Select(int id, int index) = 0;  // -1 clears the selection
  virtual void AppendItem(int id, std::string_view text) = 0;
  // Renames one item of a list, keeping the selection; an index outside the items does nothing.
  virtual void SetItemText(int id, int index, std::string_view text) = 0;
  // Empties a drop-down list, leaving it without a selection, and fills it with the items.
  virtual void ReplaceItems(int id, std::span<const std::string> items) = 0;
  virtual void SetText(int id, std::string_view text) = 0;
  // A panel's rectangle in form client coordinates; none when the form lacks it.
  virtual std::optional<Rect> PanelRect(int id) const = 0;
  // The drawing surface of the form's whole client area for the length of one refresh.
  virtual DrawingSurface* BeginDrawing() = 0;
  virtual void EndDrawing() = 0;
  // A panel's picture was drawn anew in this drawing: only such panels need showing again.
  virtual void PanelDrawn(int /*id*/) {}
};

}  // namespace kiravo
