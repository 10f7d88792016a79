// The form's 63 controls in template order (also the tab order), and the dialog-unit mapping.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "keyboard/drawing_surface.h"

namespace kiravo {

enum class ControlKind {
  Label,       // static text
  RightLabel,  // static text, right-aligned
  GroupBox,
  ListBox,
  PushButton,
  ComboBox,       // drop-down list, no edit field
  KeyboardPanel,  // a keyboard picture in a black frame; the chord panels take presses
  BackArrow,      // the back-arrow picture, taking presses
  CheckBox,
};

inline constexpr int NoId = -1;

// Row format: id, kind, x, y, width, height (dialog units), text, hidden, disabled, fixed items.
struct ControlTemplate {
  int id;
  ControlKind kind;
  int x, y, width, height;
  std::string_view text;
  bool hidden;
  bool disabled;
  std::span<const std::string_view> items;
};

extern const std::array<ControlTemplate, 63> FormTemplate;

// The row of the information line, the right-aligned text at the bottom of the form.
inline constexpr std::size_t InformationLineRow = 62;

// The key list's names, positions 0 to 11; the list is filled from them once, at start-up.
inline constexpr std::array<std::string_view, 12> KeyListNames = {
    "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// The "Kadenzfunktion" list's items, in the order of ScaleKind.
inline constexpr std::array<std::string_view, 5> ScaleKindItems = {
    "dur", "moll (rein)", "moll (harmonisch)", "moll (melodisch hoch)", "moll (melodisch runter)"};

// How many items the channel and octave selectors hold.
inline constexpr int ChannelItemCount = 15;
inline constexpr int OctaveItemCount = 9;

inline constexpr int FormWidthUnits = 411;
inline constexpr int FormHeightUnits = 267;

// Dialog units to pixels with base units 6 x 13, halves rounded away from zero. Position and size
// are mapped each on its own, so every keyboard panel comes out 197 x 50 wherever it stands.
Rect DialogUnitsToPixels(int x, int y, int width, int height);

// The template row of a control id, or null.
const ControlTemplate* FindControlTemplate(int id);

}  // namespace kiravo
