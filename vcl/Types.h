#pragma once

#include <cstdint>

#include "snake/winsys/Geometry.h"

namespace vcl {

using Word = std::uint16_t;

// The framework's point and rectangle are the window system's own: a point's X is the column and
// Y the row; a rectangle's Right column and Bottom row lie outside it.
using TPoint = winsys::Point;
using TRect = winsys::Rect;
using winsys::SetRect;

}  // namespace vcl
