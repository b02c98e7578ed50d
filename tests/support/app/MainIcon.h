#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

namespace testing_support {

// A few pixels of the application icon as its design draws them, a snake heading for its food
// on a dark field in a green frame, written down by hand as 0xRRGGBB: the checks of an icon made
// or shown from the design take their expected pixels from here, not from the reader that makes
// the icon.
struct IconPixel {
    int x;
    int y;
    std::uint32_t rgb;
    const char* what;
};

inline constexpr int kMainIconSize = 32;
inline constexpr IconPixel kMainIconPixels[] = {
    {0, 0, 0x008000, "the frame"},           {31, 31, 0x008000, "the frame"},
    {1, 1, 0x101810, "the field"},           {3, 19, 0x20A020, "the snake's tail"},
    {15, 7, 0x20A020, "the snake's body"},   {24, 7, 0x60D060, "the snake's head"},
    {25, 8, 0x000000, "the snake's eye"},    {24, 19, 0xE02020, "the food"},
    {23, 19, 0x901010, "the food's shadow"},
};

// Whether an X window's _NET_WM_ICON (the width, the height, then 0xAARRGGBB row by row) is
// the application icon: one of 32 x 32, opaque, with the pixels above.
inline ::testing::AssertionResult IsTheMainIcon(const std::vector<long>& property) {
    constexpr int kSize = kMainIconSize;
    if (property.size() != 2 + kSize * kSize || property[0] != kSize || property[1] != kSize) {
        return ::testing::AssertionFailure()
               << "not one 32 x 32 icon, but " << property.size() << " numbers";
    }
    auto failure = ::testing::AssertionFailure();
    bool wrong = false;
    for (const auto& pixel : kMainIconPixels) {
        const auto shown = static_cast<std::uint32_t>(
            property[static_cast<std::size_t>(2 + pixel.y * kSize + pixel.x)]);
        if (shown != (0xFF000000 | pixel.rgb)) {
            wrong = true;
            std::ostringstream line;  // each << to the result starts a message of its own
            line << "\n  " << pixel.what << " at (" << pixel.x << ", " << pixel.y << ") is "
                 << std::hex << shown << ", not " << (0xFF000000 | pixel.rgb);
            failure << line.str();
        }
    }
    return wrong ? failure : ::testing::AssertionSuccess();
}

}  // namespace testing_support
