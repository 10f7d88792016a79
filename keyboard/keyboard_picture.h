// Composing a two-octave keyboard picture with marked keys, and the red frame of a panel.
#pragma once

#include <cstdint>
#include <string_view>

#include "keyboard/drawing_surface.h"

namespace kiravo {

inline constexpr int KeyboardPictureWidth = 197;
inline constexpr int KeyboardPictureHeight = 50;

// Draws one picture with its top-left at (x, y) of the surface, marking the keys of a note-letter
// string placed by its octave flags.
void DrawKeyboard(DrawingSurface& surface, int16_t x, int16_t y, std::string_view letters,
                  std::string_view flags);

// A red outline two pixels thick, one pixel inside rect.
void DrawRedFrame(DrawingSurface& surface, const Rect& rect);

}  // namespace kiravo
