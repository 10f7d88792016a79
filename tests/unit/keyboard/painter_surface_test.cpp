// The QPainter surface against the plain buffer: the same pixels for the same drawing.
#include "keyboard/painter_surface.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "keyboard/buffer_surface.h"
#include "keyboard/keyboard_images.h"
#include "keyboard/keyboard_picture.h"
#include "keyboard/qimage_conversion.h"
#include "tests/unit/keyboard/rgb_print.h"

namespace kiravo {
namespace {

// Runs the same drawing calls through a PainterSurface on a QImage and through a BufferSurface,
// then converts the image back and demands equal pixels. The buffer thus serves as the reference
// for clipping, colours and order. Further tests cover the painter state the surface changes and
// the conversion to and from QImage.
constexpr int kFormW = 617;
constexpr int kFormH = 434;
constexpr Rgb kBackground{10, 20, 30};

// One framed chord on the form, plus pictures hanging over two of its edges.
void DrawBoard(DrawingSurface& surface) {
  DrawKeyboard(surface, 213, 118, "fac", "001");
  DrawRedFrame(surface, {213, 118, 213 + KeyboardPictureWidth, 118 + KeyboardPictureHeight});
  // At (600, 420) only 17 of the 197 columns and 14 of the 50 rows fit on the form; the picture at
  // -20 loses its first 20 columns.
  DrawKeyboard(surface, 600, 420, "GcD", "010");
  DrawKeyboard(surface, -20, 5, "CDFGA", "00100");
}

class SameAsBuffer : public testing::TestWithParam<QImage::Format> {};

TEST_P(SameAsBuffer, PainterSurfaceGivesTheBufferSurfacesPixels) {
  BufferSurface buffer(kFormW, kFormH, kBackground);
  DrawBoard(buffer);

  QImage form(kFormW, kFormH, GetParam());
  form.fill(QColor(kBackground.r, kBackground.g, kBackground.b));
  {
    // The block ends the painting before the image is read: the surface goes first, then the
    // painter it draws with.
    QPainter painter(&form);
    PainterSurface surface(painter);
    DrawBoard(surface);
  }
  EXPECT_TRUE(ToRgbImage(form) == buffer.Image());
}

INSTANTIATE_TEST_SUITE_P(Formats, SameAsBuffer,
                         testing::Values(QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                         QImage::Format_RGB888));

TEST(PainterSurface, CopiesAnyImageAndRestoresTheCompositionMode) {
  RgbImage own(4, 3, {200, 100, 50});
  own.Set(1, 1, {1, 2, 3});
  BufferSurface buffer(8, 8, kBackground);
  // Source column -1 does not exist, so source columns 0 to 2 land on target columns 3 to 5 and
  // the odd pixel (1, 1) on (4, 3).
  buffer.CopyRect(own, -1, 0, 4, 3, 2, 2);

  QImage target(8, 8, QImage::Format_ARGB32_Premultiplied);
  target.fill(QColor(kBackground.r, kBackground.g, kBackground.b));
  QPainter painter(&target);
  {
    PainterSurface surface(painter);
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_Source);
    surface.CopyRect(own, -1, 0, 4, 3, 2, 2);
  }
  // SourceOver is QPainter's default; it must be back once the surface is destroyed, so that later
  // drawing with the same painter blends as before.
  EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
  painter.end();
  EXPECT_TRUE(ToRgbImage(target) == buffer.Image());
}

TEST(QImageConversion, RoundTripsThroughAPngUnchanged) {
  BufferSurface buffer(KeyboardPictureWidth, KeyboardPictureHeight);
  DrawKeyboard(buffer, 0, 0, "ceg", "000");
  DrawRedFrame(buffer, {0, 0, KeyboardPictureWidth, KeyboardPictureHeight});

  QByteArray bytes;
  QBuffer device(&bytes);
  ASSERT_TRUE(device.open(QIODevice::WriteOnly));
  // PNG is lossless, so any difference after loading would come from the conversions.
  ASSERT_TRUE(ToQImage(buffer.Image()).save(&device, "PNG"));
  QImage loaded;
  ASSERT_TRUE(loaded.loadFromData(bytes, "PNG"));
  EXPECT_TRUE(ToRgbImage(loaded) == buffer.Image());
  EXPECT_TRUE(ToRgbImage(ToQImage(BlackMarkedImage())) == BlackMarkedImage());
}

}  // namespace
}  // namespace kiravo
