#pragma once

#include <cstdint>
#include <limits>

#include "snake/winsys/Export.h"
#include "snake/winsys/Geometry.h"
#include "snake/winsys/Surface.h"

namespace winsys {

// Where the drawing calls land: a surface, the surface position of the context's (0, 0) and a
// clip rectangle in surface coordinates. A child window paints into its top-level window's
// surface through a context whose origin is the child's position there and whose clip is the
// part of the child that shows. Copying a context is cheap and never allocates.
class SNAKE_EXPORT DeviceContext {
public:
    // Draws nowhere: every call on it does nothing.
    DeviceContext() = default;

    // The whole surface, at its own coordinates; it follows the surface when it is resized.
    explicit DeviceContext(Surface& surface) : surface_(&surface) {}

    DeviceContext(Surface& surface, Point origin, Rect clip)
        : surface_(&surface), origin_(origin), clip_(clip) {}

    Surface* Target() const { return surface_; }
    Point Origin() const { return origin_; }
    Rect Clip() const { return clip_; }

    // A context for `area` (in this context's coordinates): its (0, 0) is the area's top-left
    // corner and it writes only where both the area and this context's clip allow.
    DeviceContext Child(const Rect& area) const;

private:
    static constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

    Surface* surface_ = nullptr;
    Point origin_;
    Rect clip_{kMin, kMin, kMax, kMax};
};

}  // namespace winsys
