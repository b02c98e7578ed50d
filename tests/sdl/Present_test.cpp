#include <vector>

#include "HostTest.h"
#include "snake/winsys/sdl/SdlError.h"

namespace sdltest {
namespace {

using namespace winsys;

// Every pixel differs from its neighbours in each colour channel, so a shifted, mirrored or
// channel-swapped copy cannot pass for the original.
Surface Pattern(Size size, Pixel salt) {
    Surface surface(size.width, size.height);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const auto red = static_cast<Pixel>((x * 7 + salt) & 0xFF);
            const auto green = static_cast<Pixel>((y * 5 + salt) & 0xFF);
            const auto blue = static_cast<Pixel>((x + 3 * y) & 0xFF);
            surface.Row(y)[x] = red << 16 | green << 8 | blue;
        }
    }
    return surface;
}

std::vector<Pixel> PixelsOf(const Surface& surface, Rect area) {
    std::vector<Pixel> pixels;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            pixels.push_back(surface.At(x, y));
        }
    }
    return pixels;
}

Rect All(Size size) {
    return {0, 0, size.width, size.height};
}

class PresentTest : public ManagedHostTest {
protected:
    void SetUp() override {
        ManagedHostTest::SetUp();
        opened_ = Open("Pixels");
        client_ = ClientSize();
    }

    Size ClientSize() const {
        const Rect bounds = x_.Bounds(opened_.client);
        return {bounds.Width(), bounds.Height()};
    }

    // What the screen shows of the client area, once the window manager has let it be seen.
    std::vector<Pixel> Shown(Rect area) { return x_.Grab(opened_.client, area); }

    Opened opened_;
    Size client_;
};

TEST_F(PresentTest, PresentedPixelsReachTheScreen) {
    const Surface picture = Pattern(client_, 0);
    host_->Present(opened_.window, picture, All(client_));
    EXPECT_EQ(Shown(All(client_)), PixelsOf(picture, All(client_)));
}

TEST_F(PresentTest, OnlyTheDirtyAreaIsCopied) {
    const Surface first = Pattern(client_, 0);
    host_->Present(opened_.window, first, All(client_));
    const Surface second(client_.width, client_.height, 0x123456);
    const Rect dirty{10, 20, 60, 45};
    host_->Present(opened_.window, second, dirty);

    const std::vector<Pixel> shown = Shown(All(client_));
    const std::vector<Pixel> before = PixelsOf(first, All(client_));
    int wrong = 0;
    for (int y = 0; y < client_.height; ++y) {
        for (int x = 0; x < client_.width; ++x) {
            const auto index = static_cast<std::size_t>(y * client_.width + x);
            const bool inside =
                x >= dirty.left && x < dirty.right && y >= dirty.top && y < dirty.bottom;
            wrong += shown[index] != (inside ? 0x123456 : before[index]);
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The window surface is made anew when the window's size changes; the next picture must fill
// all of it, whatever area it names.
TEST_F(PresentTest, AfterAResizeTheWholeNewSizeIsShown) {
    host_->Present(opened_.window, Pattern(client_, 0), All(client_));
    const Rect outer{100, 80, 100 + 640, 80 + 480};
    host_->SetWindowBounds(opened_.window, outer);
    const Margins frame = host_->FrameExtents(opened_.window);
    const Size bigger{outer.Width() - frame.left - frame.right,
                      outer.Height() - frame.top - frame.bottom};
    ASSERT_TRUE(WaitUntil([&] { return ClientSize() == bigger; }));

    const Surface picture = Pattern(bigger, 99);
    host_->Present(opened_.window, picture, Rect{0, 0, 1, 1});
    EXPECT_EQ(Shown(All(bigger)), PixelsOf(picture, All(bigger)));
}

TEST_F(PresentTest, UserResizeLeadsToAWholePictureToo) {
    host_->Present(opened_.window, Pattern(client_, 0), All(client_));
    x_.Resize(opened_.client, 300, 200);
    const auto resized = WaitFor<ResizeEvent>();
    ASSERT_TRUE(resized.has_value());
    ASSERT_EQ(resized->client, (Size{300, 200}));

    const Surface picture = Pattern(resized->client, 7);
    host_->Present(opened_.window, picture, Rect{5, 5, 6, 6});
    EXPECT_EQ(Shown(All(resized->client)), PixelsOf(picture, All(resized->client)));
}

// Pixels the X server lost to a window on top are sent again with the next picture.
TEST_F(PresentTest, ExposedWindowIsReportedAndRepaintedWhole) {
    const Surface picture = Pattern(client_, 3);
    host_->Present(opened_.window, picture, All(client_));
    const Rect onScreen = x_.Bounds(opened_.client);
    const XWindow cover = x_.CreateWindow(
        {onScreen.left + 20, onScreen.top + 20, onScreen.left + 200, onScreen.top + 150}, "Cover",
        true);
    x_.Map(cover);
    x_.Unmap(cover);
    x_.Destroy(cover);
    ASSERT_TRUE(WaitFor<ExposeEvent>().has_value());

    host_->Present(opened_.window, picture, Rect{0, 0, 1, 1});
    EXPECT_EQ(Shown(All(client_)), PixelsOf(picture, All(client_)));
}

TEST_F(PresentTest, SurfaceLargerOrSmallerThanTheWindowShowsWhatFits) {
    const Surface large = Pattern({client_.width + 50, client_.height + 30}, 5);
    host_->Present(opened_.window, large, All({large.Width(), large.Height()}));
    EXPECT_EQ(Shown(All(client_)), PixelsOf(large, All(client_)));

    const Surface small = Pattern({40, 30}, 11);
    host_->Present(opened_.window, small, Rect{-10, -10, 1000, 1000});
    EXPECT_EQ(Shown(All({40, 30})), PixelsOf(small, All({40, 30})));
    EXPECT_EQ(Shown({40, 0, client_.width, 30}), PixelsOf(large, {40, 0, client_.width, 30}));
}

TEST_F(PresentTest, UnknownWindowIsRefused) {
    const Surface picture(10, 10);
    EXPECT_THROW(host_->Present(static_cast<HostWindow>(9999), picture, All({10, 10})), SdlError);
}

}  // namespace
}  // namespace sdltest
