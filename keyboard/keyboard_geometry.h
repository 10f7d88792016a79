// Geometry and colours of the two-octave keyboard picture, shared by its three images.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "keyboard/keyboard_picture.h"
#include "keyboard/rgb_image.h"

namespace kiravo::keyboard {

inline constexpr int WhiteKeyPitch = 14;  // a white key's body plus one separator line
inline constexpr int WhiteKeyCount = 14;
inline constexpr int OctaveWidth = 98;
inline constexpr int BlackKeyWidth = 12;
inline constexpr int BlackKeyBottom = 28;  // last row of a black key, its bottom outline
inline constexpr int ShadowRow = KeyboardPictureHeight - 2;

// The slice that marks one key: a white key with both its separators, a black key without its
// right outline, which stays black from the plain image.
inline constexpr int WhiteSliceWidth = WhiteKeyPitch + 1;
inline constexpr int WhiteSliceHeight = KeyboardPictureHeight;
inline constexpr int BlackSliceWidth = BlackKeyWidth - 1;
inline constexpr int BlackSliceHeight = BlackKeyBottom + 1;

// The naturals of one octave in keyboard order; position k starts at column 14 * k.
inline constexpr std::string_view WhiteKeyLetters = "cdefgab";

struct BlackKey {
  char letter;
  int left;  // left outline column in the lower octave
};

// Format: {letter of the sharp, left outline column x0 in the lower octave}
inline constexpr std::array<BlackKey, 5> BlackKeys = {{
    {'C', 9},
    {'D', 23},
    {'F', 51},
    {'G', 65},
    {'A', 79},
}};

static_assert(WhiteKeyLetters.size() * WhiteKeyPitch == OctaveWidth);
static_assert(WhiteKeyCount * WhiteKeyPitch + 1 == KeyboardPictureWidth);
static_assert(BlackKeys.back().left + BlackKeyWidth < OctaveWidth);

inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb KeyShadow{47, 47, 47};  // bottom row and right column of a white key
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb BlackKeyRedShadow{33, 0, 0};

// Grey levels of the outermost keys, from the keyboard's end inwards; the lower C's left columns
// and the upper B's columns left of its shadow.
inline constexpr std::array<uint8_t, 4> EndShading = {130, 168, 206, 243};

// Red of a marked black key's left interior column, from its top row to the row above its shadow.
inline constexpr uint8_t BlackKeyEdgeRedTop = 150;
inline constexpr uint8_t BlackKeyEdgeRedBottom = 240;

}  // namespace kiravo::keyboard
