#include "keyboard/rgb_image.h"

#include <algorithm>

namespace kiravo {

// A negative size gives an empty image rather than a huge allocation.
RgbImage::RgbImage(int width, int height, Rgb fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

}  // namespace kiravo
