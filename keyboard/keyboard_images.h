// The three fixed images a keyboard picture is composed from, built once per process.
#pragma once

#include "keyboard/rgb_image.h"

namespace kiravo {

// The keyboard without marks.
const RgbImage& PlainImage();
// The plain keyboard with every white key red; black keys, separators and border unchanged.
const RgbImage& WhiteMarkedImage();
// The plain keyboard with every black key red inside its black outline.
const RgbImage& BlackMarkedImage();

}  // namespace kiravo
