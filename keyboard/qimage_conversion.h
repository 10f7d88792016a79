// Conversion between the keyboard's pixel buffers and QImage, pixel for pixel.
#pragma once

#include <QImage>

#include "keyboard/rgb_image.h"

namespace kiravo {

QImage ToQImage(const RgbImage& image);    // Format_RGB32
RgbImage ToRgbImage(const QImage& image);  // any format; alpha is dropped

}  // namespace kiravo
