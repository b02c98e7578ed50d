#pragma once

#include <cstdint>
#include <vector>

namespace desktop {

// A pixel as 0xAARRGGBB: alpha 0xFF is opaque, 0 transparent.
using Rgba = std::uint32_t;
inline constexpr Rgba kTransparent = 0;
inline constexpr Rgba kOpaque = 0xFF000000;

// A picture for the desktop's files (icons, screenshots): pixels with alpha, row after row.
struct Image {
    Image() = default;
    Image(int width, int height, Rgba fill = kTransparent);

    Rgba At(int x, int y) const { return pixels[Index(x, y)]; }
    Rgba& At(int x, int y) { return pixels[Index(x, y)]; }
    const Rgba* Row(int y) const { return pixels.data() + Index(0, y); }
    Rgba* Row(int y) { return pixels.data() + Index(0, y); }
    bool operator==(const Image&) const = default;

    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }
};

}  // namespace desktop
