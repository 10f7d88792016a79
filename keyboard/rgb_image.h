// A plain RGB pixel buffer, the one image type of the keyboard pictures.
#pragma once

#include <cstdint>
#include <vector>

namespace kiravo {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

class RgbImage {
 public:
  RgbImage() = default;
  RgbImage(int width, int height, Rgb fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Rgb At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, Rgb colour) { pixels_[Index(x, y)] = colour; }
  const std::vector<Rgb>& Pixels() const { return pixels_; }
  // The pixel at (x, y) and those right of it on its row, for copying whole runs at once.
  const Rgb* RowFrom(int x, int y) const { return pixels_.data() + Index(x, y); }
  Rgb* RowFrom(int x, int y) { return pixels_.data() + Index(x, y); }

  friend bool operator==(const RgbImage&, const RgbImage&) = default;

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> pixels_;
};

}  // namespace kiravo
