#include <vector>

#include "HostTest.h"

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

// A pixel as a screen of `depth` keeps it: one of 16 bits keeps 5 bits of red and of blue and 6 of
// green.
Pixel AsShown(Pixel pixel, int depth) {
    if (depth != 16) {
        return pixel;
    }
    return ((pixel >> 19) & 0x1F) << 11 | ((pixel >> 10) & 0x3F) << 5 | ((pixel >> 3) & 0x1F);
}

std::vector<Pixel> PixelsOf(const Surface& surface, Rect area, int depth) {
    std::vector<Pixel> pixels;
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
            pixels.push_back(AsShown(surface.At(x, y), depth));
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

    // What the screen shows of the client area once it shows `expected`, or after a while: a
    // present may send its pixels without waiting for the X server, and the test's own
    // connection may see them a moment later.
    std::vector<Pixel> Shown(Rect area, const std::vector<Pixel>& expected) {
        std::vector<Pixel> shown;
        WaitUntil([&] {
            shown = x_.Grab(opened_.client, area);
            return shown == expected;
        });
        return shown;
    }

    // The same for the whole of `picture` that `area` covers.
    void ExpectShown(const Surface& picture, Rect area) {
        const std::vector<Pixel> expected = PixelsOf(picture, area, x_.Depth());
        EXPECT_EQ(Shown(area, expected), expected);
    }

    Opened opened_;
    Size client_;
};

TEST_F(PresentTest, TheLentMemoryIsTheClientAreaAndWhatIsPresentedReachesTheScreen) {
    const LentPixels lent = host_->Pixels(opened_.window);
    EXPECT_TRUE(lent.replaced) << "memory never lent before holds nothing painted";
    EXPECT_EQ(lent.surface.Width(), client_.width);
    EXPECT_EQ(lent.surface.Height(), client_.height);
    const Surface picture = Pattern(client_, 0);
    Paint(opened_.window, picture);
    host_->Present(opened_.window, All(client_));
    ExpectShown(picture, All(client_));
    EXPECT_FALSE(host_->Pixels(opened_.window).replaced) << "nothing changed the window";
}

// Nothing outside the area given changed since the last present: the host shows that area, and
// what was painted outside it stays off the screen.
TEST_F(PresentTest, OnlyTheDirtyAreaIsShown) {
    const Surface first = Pattern(client_, 0);
    Paint(opened_.window, first);
    host_->Present(opened_.window, All(client_));
    ExpectShown(first, All(client_));
    Paint(opened_.window, Surface(client_.width, client_.height, 0x123456));
    const Rect dirty{10, 20, 60, 45};
    host_->Present(opened_.window, dirty);

    std::vector<Pixel> expected = PixelsOf(first, All(client_), x_.Depth());
    for (int y = dirty.Top; y < dirty.Bottom; ++y) {
        for (int x = dirty.Left; x < dirty.Right; ++x) {
            expected[static_cast<std::size_t>(y * client_.width + x)] =
                AsShown(0x123456, x_.Depth());
        }
    }
    const std::vector<Pixel> shown = Shown(All(client_), expected);
    int wrong = 0;
    for (std::size_t i = 0; i < expected.size() && i < shown.size(); ++i) {
        wrong += shown[i] != expected[i];
    }
    EXPECT_EQ(shown.size(), expected.size());
    EXPECT_EQ(wrong, 0);
}

// Each picture differs from the one before in a different way; the screen shows each whole.
TEST_F(PresentTest, EveryPictureOfASeriesIsShownWhole) {
    const auto withCells = [](Surface picture, const std::vector<Point>& cells, Pixel colour) {
        for (const Point cell : cells) {
            for (int y = cell.Y; y < cell.Y + 10; ++y) {
                for (int x = cell.X; x < cell.X + 10; ++x) {
                    picture.Row(y)[x] = colour;
                }
            }
        }
        return picture;
    };
    const Surface first = Pattern(client_, 0);
    const Surface second = Pattern(client_, 50);
    const Point nearCorner{20, 30};
    const Point farCorner{client_.width - 40, client_.height - 30};
    struct Step {
        const char* what;
        Surface picture;
    };
    const Step steps[] = {
        {"the first picture", first},
        {"one cell changed", withCells(first, {nearCorner}, 0x00FF00)},
        {"everything changed", second},
        {"two cells far apart changed", withCells(second, {nearCorner, farCorner}, 0xFF0000)},
        {"nothing changed", withCells(second, {nearCorner, farCorner}, 0xFF0000)},
        {"the cells back as they were", second},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Paint(opened_.window, step.picture);
        host_->Present(opened_.window, All(client_));
        ExpectShown(step.picture, All(client_));
    }
}

// A new size makes new memory, which the host says holds nothing painted; painted whole, as the
// window system then paints it, it is shown whole.
TEST_F(PresentTest, AfterAResizeTheMemoryIsReplacedAndTheWholeNewSizeIsShown) {
    Paint(opened_.window, Pattern(client_, 0));
    host_->Present(opened_.window, All(client_));
    const Rect outer{100, 80, 100 + 640, 80 + 480};
    host_->SetWindowBounds(opened_.window, outer);
    const Margins frame = host_->FrameExtents(opened_.window);
    const Size bigger{outer.Width() - frame.left - frame.right,
                      outer.Height() - frame.top - frame.bottom};
    ASSERT_TRUE(WaitUntil([&] { return ClientSize() == bigger; }));
    Pump();

    const Surface picture = Pattern(bigger, 99);
    const LentPixels lent = Paint(opened_.window, picture);
    EXPECT_TRUE(lent.replaced);
    ASSERT_EQ((Size{lent.surface.Width(), lent.surface.Height()}), bigger);
    host_->Present(opened_.window, All(bigger));
    ExpectShown(picture, All(bigger));
}

TEST_F(PresentTest, UserResizeLeadsToNewMemoryOfTheNewSize) {
    Paint(opened_.window, Pattern(client_, 0));
    host_->Present(opened_.window, All(client_));
    x_.Resize(opened_.client, 300, 200);
    const auto resized = WaitFor<ResizeEvent>();
    ASSERT_TRUE(resized.has_value());
    ASSERT_EQ(resized->client, (Size{300, 200}));

    const Surface picture = Pattern(resized->client, 7);
    const LentPixels lent = Paint(opened_.window, picture);
    EXPECT_TRUE(lent.replaced);
    ASSERT_EQ((Size{lent.surface.Width(), lent.surface.Height()}), resized->client);
    host_->Present(opened_.window, All(resized->client));
    ExpectShown(picture, All(resized->client));
}

// A new size and the old one back, before the memory is asked for again: SDL has made its window
// surface anew all the same, which holds nothing painted, though its size is the old one.
TEST_F(PresentTest, ASizeThatComesBackBeforeTheAskStillGivesNewMemory) {
    Paint(opened_.window, Pattern(client_, 0));
    host_->Present(opened_.window, All(client_));
    for (const Size size : {Size{300, 200}, client_}) {
        x_.Resize(opened_.client, size.width, size.height);
        ASSERT_TRUE(WaitFor<ResizeEvent>([&](const ResizeEvent& event) {
                        return event.client == size;
                    }).has_value());
    }

    const Surface picture = Pattern(client_, 11);
    const LentPixels lent = Paint(opened_.window, picture);
    EXPECT_TRUE(lent.replaced);
    host_->Present(opened_.window, All(client_));
    ExpectShown(picture, All(client_));
}

// Pixels the X server lost to a window on top are reported, and the memory still holds them: a
// present of the whole shows them again.
TEST_F(PresentTest, ExposedWindowIsReportedAndItsMemoryShownAgain) {
    const Surface picture = Pattern(client_, 3);
    Paint(opened_.window, picture);
    host_->Present(opened_.window, All(client_));
    const Rect onScreen = x_.Bounds(opened_.client);
    const XWindow cover = x_.CreateWindow(
        {onScreen.Left + 20, onScreen.Top + 20, onScreen.Left + 200, onScreen.Top + 150}, "Cover",
        true);
    x_.Map(cover);
    x_.Unmap(cover);
    x_.Destroy(cover);
    ASSERT_TRUE(WaitFor<ExposeEvent>().has_value());

    EXPECT_FALSE(host_->Pixels(opened_.window).replaced);
    host_->Present(opened_.window, All(client_));
    ExpectShown(picture, All(client_));
}

TEST_F(PresentTest, UnknownWindowIsRefused) {
    EXPECT_THROW(host_->Pixels(static_cast<HostWindow>(9999)), HostError);
    EXPECT_THROW(host_->Present(static_cast<HostWindow>(9999), All({10, 10})), HostError);
}

}  // namespace
}  // namespace sdltest
