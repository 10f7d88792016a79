/*
 * Paints the plain keyboard from the geometry constants and derives the two marked images from
 * copies of it. Each image is built on the first call of its accessor, and the marked builders
 * call PlainImage, so the plain builder must not depend on them. All three share one size and
 * layout, so a slice cut from a marked image fits the same place on the plain one.
 */
#include "keyboard/keyboard_images.h"

#include "keyboard/keyboard_geometry.h"

namespace kiravo {
namespace {

using namespace keyboard;

// Right and bottom are exclusive, and nothing is clipped: the caller must stay inside the image.
void FillRect(RgbImage& image, int left, int top, int right, int bottom, Rgb colour) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) image.Set(x, y, colour);
  }
}

Rgb Grey(uint8_t level) { return {level, level, level}; }

template <typename Visit>
void ForEachBlackKeyLeft(Visit visit) {
  for (int octave = 0; octave < 2; ++octave) {
    for (const BlackKey& key : BlackKeys) visit(key.left + octave * OctaveWidth);
  }
}

bool InBlackKey(int x, int y) {
  bool inside = false;
  ForEachBlackKeyLeft([&](int left) {
    inside = inside || (y <= BlackKeyBottom && x >= left && x < left + BlackKeyWidth);
  });
  return inside;
}

// Columns 0, 14, up to 196 are separators, and rows 0 and 49 are the border; both are left out.
bool InWhiteKeyBody(int x, int y) {
  return y >= 1 && y <= ShadowRow && x % WhiteKeyPitch != 0 && !InBlackKey(x, y);
}

RgbImage BuildPlainImage() {
  // Starting from black leaves the border and separators in place, since only key bodies are
  // painted over it.
  RgbImage image(KeyboardPictureWidth, KeyboardPictureHeight, Black);
  for (int w = 0; w < WhiteKeyCount; ++w) {
    // For w = 0 the white runs over columns 1 to 12, the shadow is column 13, and column 14 stays
    // black as the separator.
    const int left = w * WhiteKeyPitch + 1;
    const int shadowColumn = left + WhiteKeyPitch - 2;
    FillRect(image, left, 1, shadowColumn, ShadowRow, White);
    FillRect(image, shadowColumn, 1, shadowColumn + 1, ShadowRow, KeyShadow);
    FillRect(image, left, ShadowRow, shadowColumn + 1, ShadowRow + 1, KeyShadow);
  }
  // The outermost keys fade towards both ends of the keyboard.
  const int lastShadowColumn = KeyboardPictureWidth - 2;
  // i = 0 shades columns 1 and 194 with 130, i = 3 columns 4 and 191 with 243.
  for (int i = 0; i < static_cast<int>(EndShading.size()); ++i) {
    FillRect(image, 1 + i, 1, 2 + i, ShadowRow, Grey(EndShading[i]));
    FillRect(image, lastShadowColumn - 1 - i, 1, lastShadowColumn - i, ShadowRow,
             Grey(EndShading[i]));
  }
  // Painted last, because black keys lie over parts of the white bodies.
  ForEachBlackKeyLeft(
      [&](int left) { FillRect(image, left, 0, left + BlackKeyWidth, BlackKeyBottom + 1, Black); });
  return image;
}

RgbImage BuildWhiteMarkedImage() {
  RgbImage image = PlainImage();
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      // Keeping only the red channel carries the shading over: white becomes 255, the shadow stays
      // 47 and the end column 130.
      if (InWhiteKeyBody(x, y)) image.Set(x, y, {image.At(x, y).r, 0, 0});
    }
  }
  return image;
}

RgbImage BuildBlackMarkedImage() {
  RgbImage image = PlainImage();
  constexpr int interiorTop = 1;
  constexpr int interiorBottom = BlackKeyBottom - 1;  // the shadow row
  ForEachBlackKeyLeft([&](int keyLeft) {
    const int left = keyLeft + 1;
    // For keyLeft = 9 the red covers columns 10 to 18 and the shadow is column 19, so columns 9
    // and 20 remain as outline.
    const int right = keyLeft + BlackKeyWidth - 2;  // the shadow column
    FillRect(image, left, interiorTop, right, interiorBottom, Red);
    FillRect(image, right, interiorTop, right + 1, interiorBottom + 1, BlackKeyRedShadow);
    FillRect(image, left, interiorBottom, right, interiorBottom + 1, BlackKeyRedShadow);
    // The left edge darkens towards the top, where the key meets the keyboard's lid.
    constexpr int rampRows = interiorBottom - interiorTop;
    for (int y = interiorTop; y < interiorBottom; ++y) {
      // Dividing by rampRows - 1 makes both ends exact: row 1 gives 150, row 2 gives 153, row 26
      // gives 240.
      const int red = BlackKeyEdgeRedTop + (BlackKeyEdgeRedBottom - BlackKeyEdgeRedTop) *
                                               (y - interiorTop) / (rampRows - 1);
      image.Set(left, y, {static_cast<uint8_t>(red), 0, 0});
    }
  });
  return image;
}

}  // namespace

const RgbImage& PlainImage() {
  static const RgbImage image = BuildPlainImage();
  return image;
}

const RgbImage& WhiteMarkedImage() {
  static const RgbImage image = BuildWhiteMarkedImage();
  return image;
}

const RgbImage& BlackMarkedImage() {
  static const RgbImage image = BuildBlackMarkedImage();
  return image;
}

}  // namespace kiravo
