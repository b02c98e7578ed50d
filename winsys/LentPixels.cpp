#include "snake/winsys/Host.h"

#include <algorithm>
#include <utility>

namespace winsys {

LentPixels LendBuffer(Surface& buffer, Size size, bool replace) {
    const std::int32_t width = std::max(size.width, 0);
    const std::int32_t height = std::max(size.height, 0);
    replace = replace || buffer.Width() != width || buffer.Height() != height;
    if (replace) {
        // Made before the old one goes, so that the two never share an address.
        Surface fresh(width, height, 0);
        buffer = std::move(fresh);
    }
    return {Surface::View(buffer.Pixels().data(), width, height), replace};
}

}  // namespace winsys
