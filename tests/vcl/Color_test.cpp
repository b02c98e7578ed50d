/*
 * Pins down the byte order of colours, their conversion to pixels and back, and the lookup of
 * system colours. A TColor keeps red in its lowest byte while a pixel keeps blue there, so a
 * conversion swaps the outer two bytes.
 */
#include "snake/vcl/Color.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

TEST(Color, ConstantsAreStoredBlueGreenRed) {
    EXPECT_EQ(clBlack, 0x000000);
    EXPECT_EQ(clGreen, 0x008000);
    EXPECT_EQ(clRed, 0x0000FF);
    EXPECT_EQ(clBlue, 0xFF0000);
    EXPECT_EQ(clWhite, 0xFFFFFF);
}

TEST(Color, ConvertsToAndFromRedGreenBluePixels) {
    struct Case {
        TColor colour;
        winsys::Pixel pixel;
    };
    // Black, green and white read the same in both orders and wouldn't show a missing swap; red,
    // blue, navy and 0x123456 do.
    const Case cases[] = {
        {clBlack, 0x000000}, {clGreen, 0x008000}, {clRed, 0xFF0000},    {clBlue, 0x0000FF},
        {clWhite, 0xFFFFFF}, {clNavy, 0x000080},  {0x123456, 0x563412},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorToPixel(c.colour), c.pixel) << std::hex << c.colour;
        EXPECT_EQ(PixelToColor(c.pixel), c.colour) << std::hex << c.pixel;
    }
}

TEST(Color, SystemColoursResolveThroughTheWindowSystem) {
    // The sign tells a system colour from a plain one.
    EXPECT_LT(clBtnFace, 0);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToPixel(clBtnFace), 0xF0F0F0u);
    // Compared with the window system's own answer instead of a fixed number.
    EXPECT_EQ(ColorToRGB(clHighlight), PixelToColor(winsys::GetSysColor(winsys::COLOR_HIGHLIGHT)));
    // Plain colours pass through unchanged; an unknown system index gives black.
    EXPECT_EQ(ColorToRGB(clGreen), clGreen);
    EXPECT_EQ(ColorToRGB(SystemColor(200)), clBlack);
    EXPECT_EQ(ColorToRGB(-1), clBlack);
}

}  // namespace
}  // namespace vcl
