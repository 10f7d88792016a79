// Readable test output for pixels.
#pragma once

#include <ostream>

#include "keyboard/rgb_image.h"

namespace kiravo {

inline void PrintTo(const Rgb& c, std::ostream* out) {
  *out << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

}  // namespace kiravo
