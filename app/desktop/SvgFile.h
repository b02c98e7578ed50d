#pragma once

#include <string>

#include "snake/desktop/Image.h"

namespace desktop {

// The image as an SVG document of the same size: each opaque pixel a square of its colour, with
// crisp edges, so that it scales to any size as its pixels; transparent pixels are left out.
// Throws std::invalid_argument for a pixel that is neither opaque nor transparent.
std::string SvgOf(const Image& image);

}  // namespace desktop
