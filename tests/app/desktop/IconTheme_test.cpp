// The icon files the build makes for the desktop's icon theme, read back as a desktop would.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "PictureFiles.h"
#include "snake/desktop/IconDesign.h"
#include "support/app/MainIcon.h"

namespace {

using desktop::Image;
using desktop_test::ReadPng;
using desktop_test::RenderSvg;

// The sizes an icon theme looks for first.
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

std::filesystem::path IconFile(int size) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return std::filesystem::path(SNAKE_ICON_THEME) / folder / "apps" / (SNAKE_APP_ID ".png");
}

const std::filesystem::path kScalable =
    std::filesystem::path(SNAKE_ICON_THEME) / "scalable" / "apps" / (SNAKE_APP_ID ".svg");

class IconTheme : public ::testing::Test {
protected:
    const Image design = desktop::ReadIconDesign(SNAKE_MAINICON);
};

TEST_F(IconTheme, HasASquarePngAtEverySize) {
    for (int size : kSizes) {
        SCOPED_TRACE(IconFile(size));
        const Image icon = ReadPng(IconFile(size));
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
    }
}

TEST_F(IconTheme, ThirtyTwoIsTheProgramsOwnIconPixelForPixel) {
    ASSERT_EQ(design.width, 32);
    EXPECT_EQ(ReadPng(IconFile(32)), design);
}

// The design the other checks compare with is the one drawn, as written down by hand.
TEST_F(IconTheme, DesignAndThirtyTwoShowTheSnakeHeadingForItsFood) {
    ASSERT_EQ(design.width, testing_support::kMainIconSize);
    ASSERT_EQ(design.height, testing_support::kMainIconSize);
    const Image icon = ReadPng(IconFile(testing_support::kMainIconSize));
    for (const auto& pixel : testing_support::kMainIconPixels) {
        const desktop::Rgba expected = desktop::kOpaque | pixel.rgb;
        EXPECT_EQ(design.At(pixel.x, pixel.y), expected) << pixel.what;
        EXPECT_EQ(icon.At(pixel.x, pixel.y), expected) << pixel.what;
    }
}

// Each pixel of the design becomes a square of a whole number of pixels; a size that is no
// multiple of the design's shows it centred on a transparent square.
TEST_F(IconTheme, LargerSizesScaleTheDesignByWholeNumbers) {
    for (int size : kSizes) {
        if (size < design.width) {
            continue;
        }
        SCOPED_TRACE(IconFile(size));
        const Image icon = ReadPng(IconFile(size));
        const int scale = size / design.width;
        const int margin = (size - scale * design.width) / 2;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int dx = x - margin;
                const int dy = y - margin;
                const bool inside =
                    dx >= 0 && dy >= 0 && dx < scale * design.width && dy < scale * design.height;
                const desktop::Rgba expected =
                    inside ? design.At(dx / scale, dy / scale) : desktop::kTransparent;
                ASSERT_EQ(icon.At(x, y), expected) << "at (" << x << ", " << y << ")";
            }
        }
    }
}

// Sixteen pixels are half the design: its frame and its colours, nothing else. Twenty-four
// show those sixteen, centred.
TEST_F(IconTheme, SmallerSizesShowTheHalfSizeDesign) {
    const Image half = ReadPng(IconFile(16));
    const std::set<desktop::Rgba> colours(design.pixels.begin(), design.pixels.end());
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            EXPECT_TRUE(colours.contains(half.At(x, y))) << "at (" << x << ", " << y << ")";
            if (x == 0 || y == 0 || x == 15 || y == 15) {
                EXPECT_EQ(half.At(x, y), design.At(0, 0)) << "frame at (" << x << ", " << y << ")";
            }
        }
    }

    const Image icon = ReadPng(IconFile(24));
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool inside = x >= 4 && y >= 4 && x < 20 && y < 20;
            ASSERT_EQ(icon.At(x, y), inside ? half.At(x - 4, y - 4) : desktop::kTransparent)
                << "at (" << x << ", " << y << ")";
        }
    }
}

TEST_F(IconTheme, ScalableIconDrawsAsTheDesign) {
    EXPECT_EQ(RenderSvg(kScalable, 32), design);
    EXPECT_EQ(RenderSvg(kScalable, 256), ReadPng(IconFile(256)));
}

}  // namespace
