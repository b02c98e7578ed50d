#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "snake/winsys/Export.h"

namespace winsys {

// One pixel as 0x00RRGGBB, the layout of a 32-bit true-colour screen.
using Pixel = std::uint32_t;

// A block of pixels, row after row, with no padding between rows.
class SNAKE_EXPORT Surface {
public:
    Surface() = default;
    Surface(std::int32_t width, std::int32_t height, Pixel fill = 0);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

    // Changes the size; every pixel, old or new, is then `fill`.
    void Reset(std::int32_t width, std::int32_t height, Pixel fill);

    Pixel At(std::int32_t x, std::int32_t y) const { return pixels_[Index(x, y)]; }
    Pixel* Row(std::int32_t y) { return pixels_.data() + Index(0, y); }
    const Pixel* Row(std::int32_t y) const { return pixels_.data() + Index(0, y); }
    std::span<Pixel> Pixels() { return pixels_; }
    std::span<const Pixel> Pixels() const { return pixels_; }

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<Pixel> pixels_;
};

}  // namespace winsys
