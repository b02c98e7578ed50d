#include "snake/winsys/DeviceContext.h"

#include <algorithm>

namespace winsys {

namespace {

// Offsets and coordinates are added in 64 bits and brought back into range only at the end,
// so that no sum of two 32-bit values can overflow.
std::int32_t Narrow(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

DeviceContext DeviceContext::Child(const Rect& area) const {
    if (surface_ == nullptr) {
        return {};
    }
    const std::int64_t left = std::int64_t{area.Left} + origin_.X;
    const std::int64_t top = std::int64_t{area.Top} + origin_.Y;
    const std::int64_t right = std::int64_t{area.Right} + origin_.X;
    const std::int64_t bottom = std::int64_t{area.Bottom} + origin_.Y;
    const Rect clip{Narrow(std::max<std::int64_t>(left, clip_.Left)),
                    Narrow(std::max<std::int64_t>(top, clip_.Top)),
                    Narrow(std::min<std::int64_t>(right, clip_.Right)),
                    Narrow(std::min<std::int64_t>(bottom, clip_.Bottom))};
    // An origin beyond the 32-bit range puts every 32-bit coordinate off the surface or
    // outside the clip; the clamped origin keeps it there, so nothing shows either way.
    return DeviceContext(*surface_, Point{Narrow(left), Narrow(top)}, clip);
}

}  // namespace winsys
