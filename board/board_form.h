// What the board rules need of the form; the Qt form implements it and tests fake it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "harmony/chord_catalogue.h"
#include "keyboard/drawing_surface.h"

namespace kiravo {

// Controls are named by their ids; an id the form lacks reads as empty and ignores writes.
// Selections made through this interface notify nobody and start no refresh.
class BoardForm {
 public:
  virtual ~BoardForm() = default;
  virtual bool hasControl(int id) const = 0;
  virtual int selection(int id) const = 0;  // -1 without a selection
  virtual int itemCount(int id) const = 0;
  virtual std::string itemText(int id, int index) const = 0;
  virtual void select(int id, int index) = 0;  // -1 clears the selection
  virtual void appendItem(int id, std::string_view text) = 0;
  virtual std::string text(int id) const = 0;  // caption of a button or label
  virtual void setText(int id, std::string_view text) = 0;
  virtual ChordTypeList* chordTypeList(int id) = 0;  // the list of a chord-type selector, or null
  // A panel's rectangle in form client coordinates; none when the form lacks it.
  virtual std::optional<Rect> panelRect(int id) const = 0;
  // The drawing surface of the form's whole client area for the length of one refresh.
  virtual DrawingSurface* beginDrawing() = 0;
  virtual void endDrawing() = 0;
};

}  // namespace kiravo
