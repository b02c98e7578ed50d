/*
 * Compares the host's system colours with the platform's, then changes the button face and expects
 * both the new value and an event.
 */
#include <gtest/gtest.h>

#include "HostTest.h"

namespace win32test {
namespace {

// A COLORREF holds red in its low byte, a Pixel in its third: RGB(0x20, 0x40, 0x80) is 0x804020
// and becomes 0x204080.
winsys::Pixel PixelOf(COLORREF colour) {
    return static_cast<winsys::Pixel>(GetRValue(colour)) << 16 |
           static_cast<winsys::Pixel>(GetGValue(colour)) << 8 | GetBValue(colour);
}

TEST_F(HostTest, TheSystemsColoursAreThePlatformsAndAChangeIsReported) {
    MakeMainWindow();
    for (const int index : {COLOR_BTNFACE, COLOR_WINDOW, COLOR_HIGHLIGHT, COLOR_BTNSHADOW}) {
        EXPECT_EQ(host_.SysColor(index), PixelOf(GetSysColor(index))) << index;
    }
    // Red and blue differ, as does the face from every scheme's.
    const ButtonFace face(RGB(0x20, 0x40, 0x80));
    EXPECT_EQ(host_.SysColor(COLOR_BTNFACE), 0x204080u);
    EXPECT_TRUE(Next<winsys::SysColorChangeEvent>());
}

}  // namespace
}  // namespace win32test
