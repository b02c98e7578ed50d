#include "snake/winsys/Surface.h"

#include <algorithm>

namespace winsys {

Surface::Surface(std::int32_t width, std::int32_t height, Pixel fill) {
    Reset(width, height, fill);
}

void Surface::Reset(std::int32_t width, std::int32_t height, Pixel fill) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
}

}  // namespace winsys
