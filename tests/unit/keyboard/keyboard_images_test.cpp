// The three keyboard images against their geometry and colours, pixel by pixel.
#include "keyboard/keyboard_images.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/unit/keyboard/rgb_print.h"

namespace kiravo {
namespace {

// Checks the plain, white-marked and black-marked pictures against a small model of the keyboard.
// IsBorderOrSeparator, InBlackKey and BodyKind sort a pixel into outline, black key or white key
// body, and the tests derive the expected colour from that. The model depends on order: outline
// and black keys must be ruled out before BodyKind is asked. The marked pictures are then
// described relative to the plain one or to each black key's left edge.
constexpr int W = 197;
constexpr int H = 50;
// Black keys are 12 columns wide and cover rows 0 to 28, so the first one spans columns 9 to 20.
constexpr std::array<int, 10> kBlackKeyLefts = {9, 23, 51, 65, 79, 107, 121, 149, 163, 177};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kShadow{47, 47, 47};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kRedShadow{33, 0, 0};

bool InBlackKey(int x, int y) {
  for (int left : kBlackKeyLefts) {
    if (y <= 28 && x >= left && x <= left + 11) return true;
  }
  return false;
}

// Separators stand every 14 columns from 0 to 196, which makes 15 lines around 14 white keys.
bool IsBorderOrSeparator(int x, int y) { return y == 0 || y == H - 1 || x % 14 == 0; }

bool IsGrey(Rgb c) { return c.r == c.g && c.g == c.b; }

// What the plain image holds at a pixel of a white key's body.
enum class Body { White, Shadow, EndShade };

// Valid only for pixels that are neither outline nor black key: column 0 would otherwise count as
// EndShade. Shadow is tested first, so (2, 48) is Shadow although column 2 lies in the shaded end.
Body BodyKind(int x, int y) {
  if (y == 48 || x % 14 == 13) return Body::Shadow;
  if (x <= 4 || (x >= 191 && x <= 194)) return Body::EndShade;
  return Body::White;
}

TEST(KeyboardImages, AllThreeArePictureSized) {
  for (const RgbImage* image : {&PlainImage(), &WhiteMarkedImage(), &BlackMarkedImage()}) {
    EXPECT_EQ(image->Width(), W);
    EXPECT_EQ(image->Height(), H);
  }
}

TEST(KeyboardImages, PlainImageHasBorderSeparatorsBlackKeysAndWhiteBodies) {
  const RgbImage& plain = PlainImage();
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      SCOPED_TRACE(testing::Message() << "x " << x << " y " << y);
      const Rgb c = plain.At(x, y);
      if (IsBorderOrSeparator(x, y) || InBlackKey(x, y)) {
        EXPECT_EQ(c, kBlack);
        continue;
      }
      switch (BodyKind(x, y)) {
        case Body::White:
          EXPECT_EQ(c, kWhite);
          break;
        case Body::Shadow:
          EXPECT_EQ(c, kShadow);
          break;
        case Body::EndShade:
          // The shades are not pinned exactly here, only that they are grey and within 130 to 243.
          EXPECT_TRUE(IsGrey(c));
          EXPECT_GE(c.r, 130);
          EXPECT_LE(c.r, 243);
          break;
      }
    }
  }
}

TEST(KeyboardImages, BlackKeysEndOnRow28BetweenWhiteNeighbours) {
  const RgbImage& plain = PlainImage();
  for (int left : kBlackKeyLefts) {
    SCOPED_TRACE(left);
    EXPECT_EQ(plain.At(left, 28), kBlack);
    EXPECT_EQ(plain.At(left + 1, 29), kWhite);
    EXPECT_EQ(plain.At(left - 1, 10), kWhite);
    EXPECT_EQ(plain.At(left + 12, 10), kWhite);
  }
  // Row 10: ten keys of 12 pixels plus the five separators that no black key covers.
  int blackInRow10 = 0;
  int blackInRow40 = 0;
  for (int x = 0; x < W; ++x) {
    blackInRow10 += plain.At(x, 10) == kBlack;
    blackInRow40 += plain.At(x, 40) == kBlack;
  }
  // Each black key hides one separator, the first one column 14, so 15 - 10 = 5 remain: 0, 42, 98,
  // 140 and 196.
  EXPECT_EQ(blackInRow10, 10 * 12 + 5);
  EXPECT_EQ(blackInRow40, 15);
}

TEST(KeyboardImages, ShadowRunsTheFullHeightWhereNoBlackKeyCoversIt) {
  // The right-most columns of E and B in both octaves.
  for (int x : {41, 97, 139, 195}) {
    for (int y = 1; y <= 48; ++y) EXPECT_EQ(PlainImage().At(x, y), kShadow) << x << "," << y;
  }
}

TEST(KeyboardImages, OutermostKeysShadeFromMidGreyAtTheEndsToWhite) {
  const RgbImage& plain = PlainImage();
  for (int y = 1; y <= 47; ++y) {
    SCOPED_TRACE(y);
    EXPECT_LE(plain.At(1, y).r, 140);
    for (int i = 0; i < 3; ++i) {
      EXPECT_LT(plain.At(1 + i, y).r, plain.At(2 + i, y).r);
      // The two ends mirror each other: column 1 equals 194, 2 equals 193 and 3 equals 192.
      EXPECT_EQ(plain.At(1 + i, y), plain.At(194 - i, y));
    }
    EXPECT_EQ(plain.At(4, y), plain.At(191, y));
    EXPECT_GE(plain.At(4, y).r, 235);
    EXPECT_EQ(plain.At(5, y), kWhite);
    EXPECT_EQ(plain.At(190, y), kWhite);
    // Down to row 28 the last black key, columns 177 to 188, hides column 183.
    if (y > 28) {
      EXPECT_EQ(plain.At(183, y), kWhite);  // the upper B's left column is not shaded
    }
  }
}

TEST(KeyboardImages, WhiteMarkedImageKeepsOnlyTheRedOfEveryBodyPixel) {
  const RgbImage& plain = PlainImage();
  const RgbImage& marked = WhiteMarkedImage();
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const Rgb p = plain.At(x, y);
      // White turns into (255, 0, 0) and the shadow into (47, 0, 0).
      const Rgb expected = IsBorderOrSeparator(x, y) || InBlackKey(x, y) ? p : Rgb{p.r, 0, 0};
      ASSERT_EQ(marked.At(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(marked.At(7, 40), kRed);
  EXPECT_EQ(marked.At(7, 48), (Rgb{47, 0, 0}));
  EXPECT_EQ(marked.At(1, 20), (Rgb{plain.At(1, 20).r, 0, 0}));
}

TEST(KeyboardImages, BlackMarkedKeysAreRedInsideTheirBlackOutline) {
  const RgbImage& marked = BlackMarkedImage();
  for (int left : kBlackKeyLefts) {
    SCOPED_TRACE(left);
    for (int y = 0; y <= 28; ++y) {
      EXPECT_EQ(marked.At(left, y), kBlack);
      EXPECT_EQ(marked.At(left + 11, y), kBlack);
    }
    for (int x = left; x <= left + 11; ++x) {
      EXPECT_EQ(marked.At(x, 0), kBlack);
      EXPECT_EQ(marked.At(x, 28), kBlack);
    }
    // Inside the outline a dark column and a dark row form the key's shadow. For the key at 9 the
    // outline is columns 9 and 20, the lighter edge 10, full red 11 to 18 and the shadow 19.
    for (int y = 1; y <= 27; ++y) EXPECT_EQ(marked.At(left + 10, y), kRedShadow);
    for (int x = left + 1; x <= left + 10; ++x) EXPECT_EQ(marked.At(x, 27), kRedShadow);
    for (int y = 1; y <= 26; ++y) {
      const Rgb edge = marked.At(left + 1, y);
      EXPECT_GE(edge.r, 150);
      EXPECT_LE(edge.r, 240);
      EXPECT_EQ(edge.g, 0);
      EXPECT_EQ(edge.b, 0);
      for (int x = left + 2; x <= left + 9; ++x) EXPECT_EQ(marked.At(x, y), kRed);
    }
  }
}

}  // namespace
}  // namespace kiravo
