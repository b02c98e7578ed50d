#include <map>
#include <string>

#include "GameTest.h"

namespace e2e {
namespace {

// Shrunk to a 260 x 200 client area, the window cannot show the board's 320 x 240 extent: a
// vertical bar takes x 244..259 beside the 184 rows that show, a horizontal one y 184..199 below
// the 244 columns that show. Each bar is read along its middle, a character a pixel: '.' button
// face, 'H' highlight, 's' shadow, 'D' dark shadow, '#' black arrow, '-' track.
constexpr int kWidth = 260;
constexpr int kHeight = 200;
constexpr winsys::Rect kVerticalMiddle{252, 0, 253, 184};
constexpr winsys::Rect kHorizontalMiddle{0, 192, 244, 193};
constexpr winsys::Rect kCorner{244, 184, 260, 200};

std::string Letters(const Pixels& pixels) {
    static const std::map<std::uint32_t, char> letters = {
        {kButtonFace, '.'}, {0xFFFFFF, 'H'}, {0x808080, 's'},
        {0x404040, 'D'},    {kBlack, '#'},   {0xC0C0C0, '-'},
    };
    std::string text;
    for (const std::uint32_t pixel : pixels) {
        const auto letter = letters.find(pixel);
        text += letter == letters.end() ? '?' : letter->second;
    }
    return text;
}

// A raised thumb seen along the bar: lit edges first, shadowed ones last.
std::string Thumb(int length) {
    return ".H" + std::string(static_cast<std::size_t>(length - 4), '.') + "sD";
}

class ScrollBarsTest : public GameTest {
protected:
    std::string Along(winsys::Rect middle) const { return Letters(x_.Grab(client_, middle)); }

    // Waits until the bar reads `expected` twice in a row; says what it read last when it never
    // did.
    ::testing::AssertionResult Shows(winsys::Rect middle, const std::string& expected) {
        std::string seen;
        if (WaitUntil([&] {
                seen = Along(middle);
                return seen == expected && Along(middle) == expected;
            })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "the bar reads\n  " << seen << "\nnot\n  " << expected;
    }
};

// The vertical thumb is 116 of the 152-pixel track, as 184 of the 240 rows show; the horizontal
// one 161 of 212, as 244 of 320 columns show. Held down, the lower button goes in and scrolls
// until the board's bottom shows, the thumb at the end of its track.
TEST_F(ScrollBarsTest, ShrunkTo260By200TheWindowShowsRaisedBarsWithArrowsThatScrollWhenHeld) {
    StartGame();
    x_.Resize(client_, kWidth, kHeight);
    ASSERT_TRUE(WaitUntil([&] {
        const winsys::Rect bounds = x_.Bounds(client_);
        return bounds.Width() == kWidth && bounds.Height() == kHeight;
    })) << "the window manager left the window at "
        << testing::PrintToString(x_.Bounds(client_));

    const std::string upButton = ".H.....###....sD";
    const std::string downButton = ".H....###.....sD";
    EXPECT_TRUE(Shows(kVerticalMiddle, upButton + Thumb(116) + std::string(36, '-') + downButton));
    EXPECT_TRUE(
        Shows(kHorizontalMiddle, upButton + Thumb(161) + std::string(51, '-') + downButton));
    EXPECT_EQ(Letters(x_.Grab(client_, kCorner)), std::string(16 * 16, '.'));

    const winsys::Rect onScreen = x_.Bounds(client_);
    x_.MoveMouse(onScreen.Left + 252, onScreen.Top + 176);
    x_.Button(1, true);
    const std::string sunkenDown = "sD.....####....H";
    EXPECT_TRUE(Shows(kVerticalMiddle, upButton + std::string(36, '-') + Thumb(116) + sunkenDown));
    x_.Button(1, false);
    EXPECT_TRUE(Shows(kVerticalMiddle, upButton + std::string(36, '-') + Thumb(116) + downButton));
}

}  // namespace
}  // namespace e2e
