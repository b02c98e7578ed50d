/*
 * Keeps `pixels_` pointing at the memory a surface works on: the block of its own vector, or
 * memory that a caller supplied. Copying, moving and Reset each set the pointer and the vector
 * together, because a pointer into another surface's block would dangle once that block is freed.
 */
#include "snake/winsys/Surface.h"

#include <algorithm>
#include <utility>

namespace winsys {

Surface::Surface(std::int32_t width, std::int32_t height, Pixel fill) {
    Reset(width, height, fill);
}

Surface Surface::View(Pixel* pixels, std::int32_t width, std::int32_t height) {
    Surface view;
    if (pixels != nullptr) {
        view.width_ = std::max(width, 0);
        view.height_ = std::max(height, 0);
        view.pixels_ = pixels;
    }
    return view;
}

Surface::Surface(const Surface& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels_) {
    // The copied pointer is right for a view; an owner's copy must point into its own vector
    // instead.
    if (other.OwnsPixels()) {
        owned_ = other.owned_;
        pixels_ = owned_.data();
    }
}

// A vector keeps its block when it is moved, so `pixels_` stays right for an owner too.
Surface::Surface(Surface&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pixels_(std::exchange(other.pixels_, nullptr)),
      owned_(std::move(other.owned_)) {}

Surface& Surface::operator=(const Surface& other) {
    if (this != &other) {
        // Copied before anything here changes, so a failed allocation leaves this surface as it
        // was.
        Surface copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Surface& Surface::operator=(Surface&& other) noexcept {
    if (this != &other) {
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        pixels_ = std::exchange(other.pixels_, nullptr);
        owned_ = std::move(other.owned_);
        other.owned_.clear();
    }
    return *this;
}

void Surface::Reset(std::int32_t width, std::int32_t height, Pixel fill) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Multiplied as size_t because 50000 x 50000 pixels, for example, is more than a signed 32-bit
    // product can hold.
    owned_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
    pixels_ = owned_.data();
}

}  // namespace winsys
