/*
 * Copies pixels between RgbImage and QImage through Format_RGB32, whose rows can be read and
 * written as QRgb values.
 */
#include "keyboard/qimage_conversion.h"

namespace kiravo {

QImage ToQImage(const RgbImage& image) {
  QImage result(image.Width(), image.Height(), QImage::Format_RGB32);
  for (int y = 0; y < image.Height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < image.Width(); ++x) {
      const Rgb pixel = image.At(x, y);
      // qRgb sets alpha to 255, so the result is opaque.
      line[x] = qRgb(pixel.r, pixel.g, pixel.b);
    }
  }
  return result;
}

RgbImage ToRgbImage(const QImage& image) {
  // Converting first makes the QRgb cast below valid for any input format; a null image ends as an
  // empty RgbImage.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  RgbImage result(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      result.Set(x, y,
                 {static_cast<uint8_t>(qRed(line[x])), static_cast<uint8_t>(qGreen(line[x])),
                  static_cast<uint8_t>(qBlue(line[x]))});
    }
  }
  return result;
}

}  // namespace kiravo
