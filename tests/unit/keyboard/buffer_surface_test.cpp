// The plain buffer surface: exact copies and outlines, clipped to both images.
#include "keyboard/buffer_surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "keyboard/copy_clip.h"
#include "tests/unit/keyboard/rgb_print.h"

namespace kiravo {
namespace {

// Draws into small buffers filled with a sentinel colour and compares the result, pixel by pixel,
// with an expectation worked out apart from the surface's own code. Copies take their source from
// Numbered, whose colours tell where a pixel came from, while outlines are checked against
// hand-written pixel lists. A pixel that still holds the sentinel was not written, so missing and
// stray writes both show. ClipCopy is also tested directly, through the region it returns.
constexpr Rgb kSentinel{1, 2, 3};

// Every pixel different, so that a copy from the wrong place shows.
RgbImage Numbered(int w, int h) {
  RgbImage image(w, h);
  for (int y = 0; y < h; ++y) {
    // Pixel (2, 1) becomes (102, 101, 7). The sums must fit in a byte, which holds for coordinates
    // up to 155.
    for (int x = 0; x < w; ++x) image.Set(x, y, {uint8_t(100 + x), uint8_t(100 + y), 7});
  }
  return image;
}

struct CopyCase {
  int sx, sy, w, h, dx, dy;
};

class ClippedCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(ClippedCopy, WritesOnlyWhatLiesInsideBothImages) {
  const CopyCase c = GetParam();
  const RgbImage source = Numbered(5, 4);
  BufferSurface surface(8, 6, kSentinel);
  surface.CopyRect(source, c.sx, c.sy, c.w, c.h, c.dx, c.dy);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Offsets are 64-bit because x - INT_MIN does not fit in an int. For the case at (-2, -1),
      // surface pixel (0, 0) has offsets 2 and 1, so it must show source pixel (2, 1).
      const int64_t ox = int64_t{x} - c.dx;
      const int64_t oy = int64_t{y} - c.dy;
      const int64_t sx = c.sx + ox;
      const int64_t sy = c.sy + oy;
      const bool copied =
          ox >= 0 && ox < c.w && oy >= 0 && oy < c.h && sx >= 0 && sx < 5 && sy >= 0 && sy < 4;
      EXPECT_EQ(surface.Image().At(x, y),
                copied ? source.At(static_cast<int>(sx), static_cast<int>(sy)) : kSentinel)
          << x << "," << y;
    }
  }
}

// The last four cases lead to sums such as INT_MAX + 5 that an int cannot hold; they must leave
// the surface untouched.
INSTANTIATE_TEST_SUITE_P(BufferSurface, ClippedCopy,
                         testing::Values(CopyCase{0, 0, 5, 4, 1, 1},    // whole source inside
                                         CopyCase{1, 1, 3, 2, 0, 0},    // part of the source
                                         CopyCase{0, 0, 5, 4, -2, -1},  // over the top-left edge
                                         CopyCase{0, 0, 5, 4, 6, 4},  // over the bottom-right edge
                                         CopyCase{-2, -1, 5, 4, 2, 2},  // reads before the source
                                         CopyCase{3, 2, 5, 4, 0, 0},    // reads past the source
                                         CopyCase{0, 0, 0, 4, 1, 1},    // no width
                                         CopyCase{0, 0, 5, -3, 1, 1},   // negative height
                                         CopyCase{0, 0, 5, 4, 8, 0},    // just right of the surface
                                         CopyCase{0, 0, 5, 4, INT_MIN, INT_MIN},
                                         CopyCase{0, 0, INT_MAX, INT_MAX, INT_MAX, 0},
                                         CopyCase{INT_MIN, 0, INT_MAX, 4, 0, 0},
                                         CopyCase{INT_MAX, INT_MAX, 5, 4, 0, 0}));

TEST(ClipCopy, TrimsTheSameAmountOnBothSides) {
  // Two columns and one row fall off the top left, so the source start moves to (2, 1) and 5 x 4
  // shrinks to 3 x 3.
  EXPECT_EQ(ClipCopy({0, 0, 5, 4, -2, -1}, 5, 4, 8, 6), (CopyRegion{2, 1, 3, 3, 0, 0}));
  // Source columns -2 and -1 do not exist, so the target start moves right by two as well, from 1
  // to 3.
  EXPECT_EQ(ClipCopy({-2, 0, 5, 4, 1, 1}, 5, 4, 8, 6), (CopyRegion{0, 0, 3, 4, 3, 1}));
  EXPECT_EQ(ClipCopy({0, 0, 5, 4, 8, 0}, 5, 4, 8, 6), std::nullopt);
}

struct FrameCase {
  // Right and bottom are exclusive: {2, 2, 3, 3} is the single pixel (2, 2).
  Rect rect;
  std::vector<std::pair<int, int>> outline;  // inside the 6 x 5 surface
};

TEST(BufferSurface, FrameRectDrawsTheOutlineClippedToTheBuffer) {
  const std::vector<FrameCase> cases = {
      {{1, 1, 4, 4}, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}},
      {{2, 2, 3, 3}, {{2, 2}}},
      {{2, 1, 3, 4}, {{2, 1}, {2, 2}, {2, 3}}},
      {{-1, -1, 2, 2}, {{1, 0}, {0, 1}, {1, 1}}},
      {{4, 3, 9, 9}, {{4, 3}, {5, 3}, {4, 4}}},
      {{0, 0, 0, 5}, {}},
      {{3, 3, 1, 1}, {}},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {}},
  };
  for (const FrameCase& c : cases) {
    BufferSurface surface(6, 5, kSentinel);
    surface.FrameRect(c.rect, {255, 0, 0});
    RgbImage expected(6, 5, kSentinel);
    for (const auto& [x, y] : c.outline) expected.Set(x, y, {255, 0, 0});
    EXPECT_TRUE(surface.Image() == expected)
        << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
  }
}

TEST(RgbImage, NegativeSizeGivesAnEmptyImage) {
  const RgbImage image(-3, 4);
  // The negative width becomes 0 while the height stays 4, so there are no pixels to hold.
  EXPECT_EQ(image.Width(), 0);
  EXPECT_EQ(image.Height(), 4);
  EXPECT_TRUE(image.Pixels().empty());
  EXPECT_FALSE(image.Contains(0, 0));
}

}  // namespace
}  // namespace kiravo
