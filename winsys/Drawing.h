#pragma once

#include <cstdint>
#include <optional>

#include "snake/winsys/DeviceContext.h"
#include "snake/winsys/Export.h"
#include "snake/winsys/Geometry.h"
#include "snake/winsys/Surface.h"

namespace winsys {

// The drawing calls. Coordinates are in the context's coordinates; a rectangle's right column
// and bottom row lie outside it. Every call is clipped to the context's surface and clip:
// whatever the coordinates (negative, far outside, inverted, empty, the ends of the 32-bit
// range), nothing outside is written and nothing fails. An empty or inverted rectangle paints
// nothing.

// Paints the rectangle: its left column and top row, not its right column and bottom row.
SNAKE_EXPORT void FillRect(const DeviceContext& dc, const Rect& rect, Pixel colour);

// Draws the figure covering columns left to right - 1 and rows top to bottom - 1: the pen paints
// its outermost `penWidth` rings (one pixel wide by default) and the brush everything inside
// them. A missing pen leaves the rings as they were; a missing brush leaves the inside.
SNAKE_EXPORT void Rectangle(const DeviceContext& dc, const Rect& rect, std::optional<Pixel> pen,
                            std::optional<Pixel> brush, std::int32_t penWidth = 1);

// Copies `part` of `source` (in the source's coordinates; only what lies on the source counts)
// unscaled, with its top-left corner at `to`. Source and destination may be the same surface,
// overlapping or not.
SNAKE_EXPORT void BitBlt(const DeviceContext& dc, Point to, const Surface& source,
                         const Rect& part);
// Copies the whole of `source`.
SNAKE_EXPORT void BitBlt(const DeviceContext& dc, Point to, const Surface& source);

// One pixel; writing outside the clip does nothing, reading there gives nothing.
SNAKE_EXPORT void SetPixel(const DeviceContext& dc, std::int32_t x, std::int32_t y, Pixel colour);
SNAKE_EXPORT std::optional<Pixel> GetPixel(const DeviceContext& dc, std::int32_t x, std::int32_t y);

}  // namespace winsys
