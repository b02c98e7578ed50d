#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "snake/winsys/Export.h"

namespace winsys {

// One pixel as 0x00RRGGBB, the layout of a 32-bit true-colour screen.
using Pixel = std::uint32_t;

// A block of pixels, row after row, with no padding between rows. A surface either owns its
// pixels or is a view on memory that someone else owns and keeps alive for as long as the view
// is used, such as the memory a host lends for a window's client area. Copying a surface that
// owns its pixels copies them; copying a view makes another view on the same memory.
class SNAKE_EXPORT Surface {
public:
    Surface() = default;
    Surface(std::int32_t width, std::int32_t height, Pixel fill = 0);
    // A view on `width` x `height` pixels at `pixels`.
    static Surface View(Pixel* pixels, std::int32_t width, std::int32_t height);

    Surface(const Surface& other);
    Surface(Surface&& other) noexcept;
    Surface& operator=(const Surface& other);
    Surface& operator=(Surface&& other) noexcept;
    ~Surface() = default;

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }
    bool OwnsPixels() const { return pixels_ == owned_.data() && !owned_.empty(); }

    // Changes the size; every pixel, old or new, is then `fill`. A view becomes a surface that
    // owns its pixels.
    void Reset(std::int32_t width, std::int32_t height, Pixel fill);

    Pixel At(std::int32_t x, std::int32_t y) const { return pixels_[Index(x, y)]; }
    Pixel* Row(std::int32_t y) { return pixels_ + Index(0, y); }
    const Pixel* Row(std::int32_t y) const { return pixels_ + Index(0, y); }
    std::span<Pixel> Pixels() { return {pixels_, Count()}; }
    std::span<const Pixel> Pixels() const { return {pixels_, Count()}; }

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    std::size_t Count() const { return IsEmpty() ? 0 : Index(0, height_); }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    Pixel* pixels_ = nullptr;  // into `owned_`, or the memory viewed
    std::vector<Pixel> owned_;
};

}  // namespace winsys
