#include "keyboard/keyboard_picture.h"

#include <optional>

#include "harmony/fixed_field.h"
#include "keyboard/keyboard_geometry.h"
#include "keyboard/keyboard_images.h"

namespace kiravo {
namespace {

using namespace keyboard;

std::optional<int> WhiteSliceLeft(char letter) {
  const auto k = WhiteKeyLetters.find(letter);
  if (k == std::string_view::npos) return std::nullopt;
  return static_cast<int>(k) * WhiteKeyPitch;
}

std::optional<int> BlackSliceLeft(char letter) {
  for (const BlackKey& key : BlackKeys) {
    if (key.letter == letter) return key.left;
  }
  return std::nullopt;
}

// One pass over the notes; the first '1' moves its note and every later one up an octave, and
// the flag counts even where the letter is skipped.
template <typename SliceLeft>
void MarkKeys(DrawingSurface& surface, const RgbImage& marked, int width, int height, int x, int y,
              std::string_view letters, std::string_view flags, SliceLeft sliceLeft) {
  int shift = 0;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (i < flags.size() && flags[i] == '1') shift = OctaveWidth;
    if (const auto left = sliceLeft(letters[i])) {
      surface.CopyRect(marked, *left, 0, width, height, x + *left + shift, y);
    }
  }
}

}  // namespace

void DrawKeyboard(DrawingSurface& surface, int16_t x, int16_t y, std::string_view letters,
                  std::string_view flags) {
  // The strings may be NUL-terminated as the key records store them.
  letters = UpToNul(letters);
  flags = UpToNul(flags);
  surface.CopyRect(PlainImage(), 0, 0, KeyboardPictureWidth, KeyboardPictureHeight, x, y);
  // Black keys after white ones: a white slice covers part of its black neighbours.
  MarkKeys(surface, WhiteMarkedImage(), WhiteSliceWidth, WhiteSliceHeight, x, y, letters, flags,
           WhiteSliceLeft);
  MarkKeys(surface, BlackMarkedImage(), BlackSliceWidth, BlackSliceHeight, x, y, letters, flags,
           BlackSliceLeft);
}

void DrawRedFrame(DrawingSurface& surface, const Rect& rect) {
  Rect ring = rect;
  for (int i = 0; i < 2; ++i) {
    ring = {ring.left + 1, ring.top + 1, ring.right - 1, ring.bottom - 1};
    surface.FrameRect(ring, Red);
  }
}

}  // namespace kiravo
