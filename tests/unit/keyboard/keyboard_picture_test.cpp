// Composing keyboard pictures from letters and octave flags, and the red frame of a panel.
#include "keyboard/keyboard_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "keyboard/buffer_surface.h"
#include "keyboard/keyboard_images.h"
#include "tests/unit/keyboard/rgb_print.h"

namespace kiravo {
namespace {

// Tests how letters and octave flags become a picture, and how a panel gets its red frame.
// ExpectedPicture rebuilds each result from the three keyboard images by its own loops, and Draw
// produces the picture to compare it with. RecordingSurface notes the calls instead of drawing,
// which lets tests check the order and number of copies and frames. The remaining tests place
// pictures on a larger form and check the pixels around them too.
constexpr int W = KeyboardPictureWidth;
constexpr int H = KeyboardPictureHeight;
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// White keys 0..13 from the lower C, black keys 0..9 from the lower C#.
enum WhiteKey { C0, D0, E0, F0, G0, A0, B0, C1, D1, E1, F1, G1, A1, B1 };
enum BlackKey { Cs0, Ds0, Fs0, Gs0, As0, Cs1, Ds1, Fs1, Gs1, As1 };
// Left edges in the lower octave; the upper octave's are 98 further right, seven white keys of 14
// columns, so 9 becomes 107.
constexpr int kBlackLefts[5] = {9, 23, 51, 65, 79};

// The picture with these keys marked, built slice by slice from the three images.
RgbImage ExpectedPicture(const std::vector<WhiteKey>& whites, const std::vector<BlackKey>& blacks) {
  RgbImage picture = PlainImage();
  // White slices must come before black ones. A white slice also holds the unmarked parts of
  // neighbouring black keys and would paint them over a red key: D's slice, columns 14 to 28,
  // covers part of C#.
  for (WhiteKey w : whites) {
    // C1 is 7, so it takes the slice at column 0 and shifts it by 98. Slices come from the lower
    // octave for both octaves.
    const int shift = (w / 7) * 98;
    const int left = (w % 7) * 14;
    for (int y = 0; y < H; ++y) {
      // Fifteen columns take in the separators on both sides of the key.
      for (int x = left; x < left + 15; ++x) picture.Set(x + shift, y, WhiteMarkedImage().At(x, y));
    }
  }
  for (BlackKey b : blacks) {
    const int shift = (b / 5) * 98;
    const int left = kBlackLefts[b % 5];
    for (int y = 0; y < 29; ++y) {
      // Eleven of the key's twelve columns are copied; the black outline on its right is already
      // in the picture.
      for (int x = left; x < left + 11; ++x) picture.Set(x + shift, y, BlackMarkedImage().At(x, y));
    }
  }
  return picture;
}

RgbImage Draw(std::string_view letters, std::string_view flags) {
  // Starting from a colour the keyboard does not use makes a pixel left undrawn show up as a
  // difference.
  BufferSurface surface(W, H, {1, 2, 3});
  DrawKeyboard(surface, 0, 0, letters, flags);
  return surface.Image();
}

struct PictureCase {
  const char* name;
  std::string letters;
  // A 1 moves its letter and the letters after it up an octave. With "GcD" and "010", G stays low
  // while c and D both go up. Letters beyond the end of the flags move no further.
  std::string flags;
  std::vector<WhiteKey> whites;
  std::vector<BlackKey> blacks;
};

// Lets a failing test print the case's name instead of the raw bytes of the struct.
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class MarkedKeys : public testing::TestWithParam<PictureCase> {};

TEST_P(MarkedKeys, PictureIsThePlainKeyboardWithExactlyTheseKeysRed) {
  const PictureCase& c = GetParam();
  EXPECT_TRUE(Draw(c.letters, c.flags) == ExpectedPicture(c.whites, c.blacks));
}

// The NUL is added by hand because a string built from a plain literal would end at it.
std::string WithNul(std::string_view a, std::string_view b) {
  return std::string(a) + '\0' + std::string(b);
}

// The cases also fix the edges. A letter that marks nothing still applies its flag, a second 1
// stays in the upper octave, and a NUL ends either string. The names become test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, MarkedKeys,
    testing::Values(
        PictureCase{"EmptyIsPlain", "", "", {}, {}},
        PictureCase{"CMajor", "ceg", "000", {C0, E0, G0}, {}},
        PictureCase{"FMajorWrapsItsFifth", "fac", "001", {F0, A0, C1}, {}},
        PictureCase{"GSharpMajorStaysUpAfterTheOne", "GcD", "010", {C1}, {Gs0, Ds1}},
        PictureCase{"FlagsShorterThanLetters", "facD", "001", {F0, A0, C1}, {Ds1}},
        PictureCase{"AllFourteenWhiteKeys",
                    "cdefgabcdefgab",
                    "00000001000000",
                    {C0, D0, E0, F0, G0, A0, B0, C1, D1, E1, F1, G1, A1, B1},
                    {}},
        PictureCase{"AllTenBlackKeys",
                    "CDFGACDFGA",
                    "0000010000",
                    {},
                    {Cs0, Ds0, Fs0, Gs0, As0, Cs1, Ds1, Fs1, Gs1, As1}},
        PictureCase{"SkippedLetterStillShifts_h", "che", "010", {C0, E1}, {}},
        PictureCase{"SkippedLetterStillShifts_B", "cBe", "010", {C0, E1}, {}},
        PictureCase{"SkippedLetterStillShifts_E", "cEe", "010", {C0, E1}, {}},
        PictureCase{"SkippedLetterStillShifts_digit", "c5e", "010", {C0, E1}, {}},
        PictureCase{"SkippedLetterStillShifts_blank", "c e", "010", {C0, E1}, {}},
        PictureCase{"RepeatedLetterSameOctave", "cc", "00", {C0}, {}},
        PictureCase{
            "AboveTheUpperOctaveStaysOnIt", "cegcegc", "0001001", {C0, E0, G0, C1, E1, G1}, {}},
        PictureCase{"NoFlagsAtAllIsLowerOctave", "bDF", "", {B0}, {Ds0, Fs0}},
        PictureCase{"UpperBLosesTheEndShading", "b", "1", {B1}, {}},
        PictureCase{"BlackKeyLiesOnItsMarkedWhiteNeighbour", "Cd", "00", {D0}, {Cs0}},
        PictureCase{"FlagFieldWithItsNulPadding", "fac", WithNul("001", ""), {F0, A0, C1}, {}},
        PictureCase{"NothingAfterANulLetter", WithNul("c", "e"), "000", {C0}, {}},
        PictureCase{"NothingAfterANulFlag", "ceg", WithNul("0", "1"), {C0, E0, G0}, {}}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(KeyboardPicture, FMajorShowsRedBodiesOfLowerFAndAAndUpperC) {
  const RgbImage p = Draw("fac", "001");
  // Row 40 lies below the black keys, and column 49 is the middle of the key that starts at 42.
  EXPECT_EQ(p.At(49, 40), kRed);             // lower F
  EXPECT_EQ(p.At(77, 40), kRed);             // lower A
  EXPECT_EQ(p.At(105, 40), kRed);            // upper C
  EXPECT_EQ(p.At(7, 40), kWhite);            // lower C
  EXPECT_EQ(p.At(147, 40), kWhite);          // upper F
  EXPECT_EQ(p.At(56, 10), kBlack);           // F# between them
  EXPECT_EQ(p.At(55, 40), (Rgb{47, 0, 0}));  // F's shadow turns dark red
}

TEST(KeyboardPicture, MarkedUpperCShowsTheLowerCsEndShadingInRed) {
  const RgbImage p = Draw("c", "1");
  const Rgb shaded = WhiteMarkedImage().At(1, 20);
  EXPECT_NE(shaded, kRed);
  EXPECT_EQ(shaded.g, 0);
  // Column 99 is column 1 shifted by 98. The upper C's slice comes from the lower C, so the
  // shading of the keyboard's left end comes along, though the upper C stands in the middle.
  EXPECT_EQ(p.At(99, 20), shaded);
  EXPECT_EQ(p.At(1, 20), PlainImage().At(1, 20));  // the lower C itself stays unmarked
}

TEST(KeyboardPicture, MarkedBlackKeyKeepsItsBlackRightOutline) {
  for (const auto& [letter, left] : {std::pair{"C", 9}, {"A", 79}}) {
    const RgbImage lower = Draw(letter, "0");
    const RgbImage upper = Draw(letter, "1");
    for (int shift : {0, 98}) {
      const RgbImage& p = shift == 0 ? lower : upper;
      EXPECT_EQ(p.At(left + shift + 5, 10), kRed);
      // Column left + 10 is the last one the slice brings; left + 11 must still be black from the
      // plain picture.
      EXPECT_EQ(p.At(left + shift + 10, 10), (Rgb{33, 0, 0}));
      for (int y = 0; y <= 28; ++y) {
        EXPECT_EQ(p.At(left + shift, y), kBlack);
        EXPECT_EQ(p.At(left + shift + 11, y), kBlack);
      }
    }
  }
}

// Records the operations instead of performing them.
class RecordingSurface : public DrawingSurface {
 public:
  struct Copy {
    // Copies are compared by the address of their source, which works because the image functions
    // return a reference to the same object on each call. The source must outlive the record.
    const RgbImage* source;
    int sx, sy, w, h, dx, dy;
    friend bool operator==(const Copy&, const Copy&) = default;
  };
  void CopyRect(const RgbImage& source, int sx, int sy, int w, int h, int dx, int dy) override {
    copies.push_back({&source, sx, sy, w, h, dx, dy});
  }
  void FrameRect(const Rect& rect, Rgb colour) override {
    frames.push_back(rect);
    colours.push_back(colour);
  }
  std::vector<Copy> copies;
  std::vector<Rect> frames;
  std::vector<Rgb> colours;
};

TEST(KeyboardPicture, ComposesPlainThenWhiteSlicesThenBlackSlices) {
  RecordingSurface surface;
  DrawKeyboard(surface, 30, 40, "GcD", "010");
  // Drawing does not follow the order of the letters: c comes before G because white slices go
  // first. Among the black keys G still precedes D.
  const std::vector<RecordingSurface::Copy> expected = {
      {&PlainImage(), 0, 0, 197, 50, 30, 40},
      {&WhiteMarkedImage(), 0, 0, 15, 50, 30 + 98, 40},
      {&BlackMarkedImage(), 65, 0, 11, 29, 30 + 65, 40},
      {&BlackMarkedImage(), 23, 0, 11, 29, 30 + 23 + 98, 40},
  };
  EXPECT_EQ(surface.copies, expected);
  EXPECT_TRUE(surface.frames.empty());
}

TEST(KeyboardPicture, MakesAtMostOnePlusTwoNCopies) {
  for (const auto& [letters, flags] : {std::pair{"cdefgabcdefgab", "00000001"},
                                       {"CDFGAhBE ", "000001"},
                                       {"", ""},
                                       {"xyz", "111"}}) {
    RecordingSurface surface;
    DrawKeyboard(surface, 0, 0, letters, flags);
    // With no letters the bound is 1, so together with the next check exactly one copy, the plain
    // keyboard, must be made.
    EXPECT_LE(surface.copies.size(), 1 + 2 * std::string_view(letters).size()) << letters;
    ASSERT_FALSE(surface.copies.empty());
    EXPECT_EQ(surface.copies.front().source, &PlainImage());
  }
}

constexpr Rgb kBackground{10, 20, 30};

// Inside the buffer the picture as drawn at (0, 0), outside it the background untouched; parts
// over the buffer's edges are clipped.
TEST(KeyboardPicture, DrawsAtItsPositionAndNowhereElse) {
  const RgbImage picture = Draw("GcD", "010");
  // The positions cover a picture fully inside, over the top left and over the bottom right. At
  // -196 just the last column shows, at -49 just the last row, and at -300 and 617 nothing does.
  for (const auto& [x, y] :
       {std::pair{213, 118}, {-5, -3}, {600, 420}, {-196, 10}, {10, -49}, {-300, 0}, {617, 0}}) {
    BufferSurface form(617, 434, kBackground);
    DrawKeyboard(form, static_cast<int16_t>(x), static_cast<int16_t>(y), "GcD", "010");
    for (int fy = 0; fy < 434; ++fy) {
      for (int fx = 0; fx < 617; ++fx) {
        const bool inside = fx >= x && fx < x + W && fy >= y && fy < y + H;
        ASSERT_EQ(form.Image().At(fx, fy), inside ? picture.At(fx - x, fy - y) : kBackground)
            << "at " << x << "," << y << " pixel " << fx << "," << fy;
      }
    }
  }
}

TEST(RedFrame, CoversColumns1_2_194_195AndRows1_2_47_48Only) {
  constexpr int x = 213;
  constexpr int y = 118;
  BufferSurface form(617, 434, kBackground);
  DrawKeyboard(form, x, y, "ceg", "000");
  // Kept as a copy, since the frame is drawn into the same form afterwards.
  const RgbImage before = form.Image();
  DrawRedFrame(form, {x, y, x + W, y + H});
  for (int fy = 0; fy < 434; ++fy) {
    for (int fx = 0; fx < 617; ++fx) {
      const int px = fx - x;
      const int py = fy - y;
      // The rings lie one and two pixels inside the rectangle: columns 1 and 195 belong to the
      // outer, 2 and 194 to the inner. The picture's own outline, columns 0 and 196 and rows 0 and
      // 49, must stay black.
      const bool column = (px == 1 || px == 2 || px == 194 || px == 195) && py >= 1 && py <= 48;
      const bool row = (py == 1 || py == 2 || py == 47 || py == 48) && px >= 1 && px <= 195;
      ASSERT_EQ(form.Image().At(fx, fy), column || row ? kRed : before.At(fx, fy))
          << px << "," << py;
    }
  }
}

TEST(RedFrame, DrawsTwoNestedOutlinesInRed) {
  RecordingSurface surface;
  DrawRedFrame(surface, {10, 20, 207, 70});
  // Each outline moves one pixel further in on all sides: left 10 gives 11 and 12, right 207 gives
  // 206 and 205.
  EXPECT_EQ(surface.frames, (std::vector<Rect>{{11, 21, 206, 69}, {12, 22, 205, 68}}));
  EXPECT_EQ(surface.colours, (std::vector<Rgb>{kRed, kRed}));
}

struct SmallFrameCase {
  Rect rect;
  std::vector<std::pair<int, int>> red;
};

TEST(RedFrame, RingsThatShrinkToNothingDrawNothing) {
  // For {0, 0, 3, 3} the outer ring is {1, 1, 2, 2}, a single pixel, and the inner one {2, 2, 1,
  // 1} is inverted and draws nothing. For {0, 0, 4, 4} the inner ring is empty.
  const std::vector<SmallFrameCase> cases = {
      {{0, 0, 2, 2}, {}},
      {{0, 0, 3, 3}, {{1, 1}}},
      {{0, 0, 4, 4}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
      {{0, 0, 5, 3}, {{1, 1}, {2, 1}, {3, 1}}},
      {{3, 3, 0, 0}, {}},
  };
  for (const SmallFrameCase& c : cases) {
    BufferSurface surface(6, 6, kBackground);
    DrawRedFrame(surface, c.rect);
    RgbImage expected(6, 6, kBackground);
    for (const auto& [px, py] : c.red) expected.Set(px, py, kRed);
    EXPECT_TRUE(surface.Image() == expected)
        << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
  }
}

}  // namespace
}  // namespace kiravo
