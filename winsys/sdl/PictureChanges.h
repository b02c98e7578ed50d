#pragma once

#include <cstddef>
#include <vector>

#include "snake/winsys/Geometry.h"
#include "snake/winsys/Surface.h"

namespace winsys {

// Brings `shown`, a copy of what the screen shows, up to date with `area` of `picture`, and
// returns what differed: bands of rows, top to bottom, each as narrow as the pixels that
// differed in its rows. Only those need to go to the screen. `shown` holds rows of `pitch`
// bytes with pixels laid out as the picture's, and covers at least `area`, which lies inside
// the picture.
std::vector<Rect> CopyChanges(const Surface& picture, Rect area, void* shown, std::size_t pitch);

// How many pixels the areas hold together.
std::size_t PixelCount(const std::vector<Rect>& areas);

}  // namespace winsys
