#pragma once

#include <cstdint>

#include "snake/winsys/Geometry.h"

namespace vcl {

using Word = std::uint16_t;

// The framework's point and rectangle are the window system's own: a point's x is the column and
// y the row; a rectangle's right column and bottom row lie outside it.
using TPoint = winsys::Point;
using TRect = winsys::Rect;
using winsys::SetRect;

}  // namespace vcl
