/*
 * Drives a real window through the host and checks the outcome on its native handle: bounds,
 * caption, styles, owner, icon and the pixels on the screen. Where the platform does the acting,
 * by a system command or a new size, the check runs the other way, and the host must report it as
 * an event. Tests that show a window and then wait for a resize drain the queue in between where
 * showing could have left one of its own. Sizes are worked out from the frame the host reports,
 * since it differs between systems.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "HostTest.h"

namespace win32test {
namespace {

using winsys::ShowState;

// The outer edge, frame included, in screen coordinates; right and bottom lie one past the last
// pixel.
winsys::Rect BoundsOf(::HWND hwnd) {
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    return {outer.left, outer.top, outer.right, outer.bottom};
}

TEST_F(HostTest, AWindowOpensHiddenAtTheOuterBoundsAskedForWithItsCaption) {
    const ::HWND hwnd = Native(MakeMainWindow());
    EXPECT_EQ(BoundsOf(hwnd), kMainWindow);
    EXPECT_EQ(TextOf(hwnd), L"Form1");
    EXPECT_FALSE(IsWindowVisible(hwnd));

    const HostWindow other = Make({kMainWindow, "Score 1", "snake"});
    // The snake lies outside the basic plane and takes a surrogate pair in the platform's UTF-16,
    // so a conversion that yields one unit per character would fail here.
    host_.SetCaption(other, "Schlange 🐍");
    EXPECT_EQ(TextOf(Native(other)), L"Schlange 🐍");
}

// The task bar shows only windows that no other window owns: the application's, with the title.
TEST_F(HostTest, TheTaskBarButtonIsTheApplicationsAndCarriesTheTitle) {
    const ::HWND hwnd = Native(MakeMainWindow());
    const ::HWND application = Application();
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(GetWindow(hwnd, GW_OWNER), application);
    EXPECT_EQ(TextOf(application), L"snake");
    EXPECT_TRUE(IsWindowVisible(application));
    EXPECT_EQ(GetWindow(application, GW_OWNER), nullptr);
    // A tool window gets no button on the task bar.
    EXPECT_EQ(GetWindowLongPtrW(application, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    RECT bounds{};
    GetWindowRect(application, &bounds);
    // Visible but without area: the window must count as shown for its button, yet cover nothing
    // on the screen.
    EXPECT_EQ(bounds.right - bounds.left, 0);
    EXPECT_EQ(bounds.bottom - bounds.top, 0);
}

TEST_F(HostTest, TheFrameHasTheBoxesAndBorderAskedFor) {
    struct Case {
        bool sizeable, minimizeBox, maximizeBox;
    };
    // The minimise box is tried both with and without the other two, so a style bit tied to the
    // wrong flag shows up.
    for (const Case c : {Case{true, true, true}, Case{false, false, false},
                         Case{false, true, false}, Case{true, false, true}}) {
        winsys::HostWindowParams params{kMainWindow, "Form1", "snake"};
        params.sizeable = c.sizeable;
        params.minimizeBox = c.minimizeBox;
        params.maximizeBox = c.maximizeBox;
        // The parameters are set before the window is made, and the style is read back from the
        // finished window.
        const auto style = GetWindowLongPtrW(Native(Make(params)), GWL_STYLE);
        SCOPED_TRACE(testing::Message() << c.sizeable << c.minimizeBox << c.maximizeBox);
        EXPECT_EQ((style & WS_THICKFRAME) != 0, c.sizeable);
        EXPECT_EQ((style & WS_MINIMIZEBOX) != 0, c.minimizeBox);
        EXPECT_EQ((style & WS_MAXIMIZEBOX) != 0, c.maximizeBox);
        EXPECT_NE(style & WS_SYSMENU, 0);
        EXPECT_NE(style & WS_CAPTION, 0);
    }
}

TEST_F(HostTest, FrameExtentsAreWhatLiesBetweenTheOuterEdgeAndTheClientArea) {
    const HostWindow window = MakeMainWindow();
    const winsys::Margins frame = host_.FrameExtents(window);
    RECT client{};
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    GetClientRect(Native(window), &client);
    EXPECT_GT(frame.top, frame.bottom);  // the title bar
    EXPECT_EQ(frame.left + client.right + frame.right, kMainWindow.Width());
    EXPECT_EQ(frame.top + client.bottom + frame.bottom, kMainWindow.Height());
    // The sums above would also hold with left and right exchanged; the place of the client's
    // corner on the screen settles which side is which.
    POINT origin{0, 0};
    ClientToScreen(Native(window), &origin);
    EXPECT_EQ(origin.x, kMainWindow.Left + frame.left);
    EXPECT_EQ(origin.y, kMainWindow.Top + frame.top);
}

TEST_F(HostTest, ShowingMaximisedTellsTheClientSizeAndState) {
    const HostWindow window = MakeMainWindow();
    host_.ShowWindow(window, ShowState::Maximized);
    EXPECT_TRUE(IsZoomed(Native(window)));
    const auto resize = Next<winsys::ResizeEvent>();
    ASSERT_TRUE(resize);
    EXPECT_EQ(resize->window, window);
    EXPECT_EQ(resize->state, ShowState::Maximized);
    RECT client{};
    GetClientRect(Native(window), &client);
    EXPECT_EQ(resize->client, (winsys::Size{client.right, client.bottom}));

    host_.ShowWindow(window, ShowState::Normal);
    EXPECT_FALSE(IsZoomed(Native(window)));
    // Being maximised must not have replaced the bounds the window returns to.
    EXPECT_EQ(BoundsOf(Native(window)), kMainWindow);
}

// Minimising, by the window's box or by the window system, minimises the application to its
// task-bar button.
TEST_F(HostTest, MinimisingTheWindowMinimisesTheApplication) {
    const HostWindow window = MakeMainWindow();
    host_.ShowWindow(window, ShowState::Normal);
    // Drops what showing the window reported, so that the next resize is the one from minimising.
    Events();
    // The command the frame's own minimise box gives. SendMessageW returns after it has been
    // handled, so the state can be checked at once.
    SendMessageW(Native(window), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(Application()));
    EXPECT_FALSE(IsWindowVisible(Native(window)));
    auto resize = Next<winsys::ResizeEvent>();
    ASSERT_TRUE(resize);
    EXPECT_EQ(resize->state, ShowState::Minimized);

    // A click on the task-bar button brings it all back.
    ShowWindow(Application(), SW_RESTORE);
    EXPECT_TRUE(IsWindowVisible(Native(window)));
    resize = Next<winsys::ResizeEvent>();
    ASSERT_TRUE(resize);
    EXPECT_EQ(resize->state, ShowState::Normal);

    // The same end state, this time asked for through the host instead of the system menu's
    // command.
    host_.ShowWindow(window, ShowState::Minimized);
    EXPECT_TRUE(IsIconic(Application()));
    EXPECT_FALSE(IsWindowVisible(Native(window)));
}

TEST_F(HostTest, AResizeByTheUserIsReported) {
    const HostWindow window = MakeMainWindow();
    host_.ShowWindow(window, ShowState::Normal);
    Events();
    // SWP_NOMOVE makes the two zeros count for nothing; 400 by 300 is the outer size, so the
    // client area is smaller by the frame.
    SetWindowPos(Native(window), nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    const auto resize = Next<winsys::ResizeEvent>();
    ASSERT_TRUE(resize);
    const winsys::Margins frame = host_.FrameExtents(window);
    EXPECT_EQ(resize->client,
              (winsys::Size{400 - frame.left - frame.right, 300 - frame.top - frame.bottom}));
    EXPECT_EQ(resize->state, ShowState::Normal);

    host_.SetWindowBounds(window, kMainWindow);
    EXPECT_EQ(BoundsOf(Native(window)), kMainWindow);
}

TEST_F(HostTest, APresentPutsTheGivenAreaOfTheLentMemoryOnTheScreen) {
    const HostWindow window = MakeMainWindow();
    host_.ShowWindow(window, ShowState::Normal);
    Events();
    RECT client{};
    GetClientRect(Native(window), &client);
    const int width = client.right;
    const int height = client.bottom;

    winsys::Surface memory = host_.Pixels(window).surface;
    ASSERT_EQ(memory.Width(), width);
    ASSERT_EQ(memory.Height(), height);
    std::fill(memory.Pixels().begin(), memory.Pixels().end(), 0xFFFFFF);
    // The whole client area is made white on the screen first, so that what lies outside the band
    // has a known colour.
    host_.Present(window, {0, 0, width, height});
    // A picture whose every pixel differs from its neighbours, painted all over the memory; only
    // a band of it is presented.
    winsys::Surface picture(width, height);
    // One step right adds 0x010203 and one step down 0x030201, so a copy that is shifted or has
    // its axes exchanged gives other colours. The mask keeps the sum within 24 bits.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.Row(y)[x] = static_cast<std::uint32_t>(x * 0x010203 + y * 0x030201) & 0xFFFFFF;
        }
    }
    std::copy(picture.Pixels().begin(), picture.Pixels().end(), memory.Pixels().begin());
    // The right and bottom are exclusive: columns 10 to 329 and rows 40 to 239 change, 320 by 200
    // pixels.
    const winsys::Rect dirty{10, 40, 330, 240};
    host_.Present(window, dirty);

    const auto shown = ClientPixels(Native(window), width, height);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside =
                x >= dirty.Left && x < dirty.Right && y >= dirty.Top && y < dirty.Bottom;
            const std::uint32_t expected = inside ? picture.At(x, y) : 0xFFFFFF;
            // The counter goes up for wrong pixels alone, because && stops before it otherwise.
            // Five are described and the rest just counted, which keeps a total failure readable.
            if (shown[static_cast<std::size_t>(y * width + x)] != expected && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex
                              << shown[static_cast<std::size_t>(y * width + x)] << ", not "
                              << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// An icon as the platform draws it, 32 x 32 on magenta: 0x00RRGGBB, top row first; empty when
// it cannot be drawn.
std::vector<std::uint32_t> DrawnIcon(HICON icon) {
    constexpr int kSize = 32;
    BITMAPINFO info = TopRowFirst(kSize, kSize);
    void* bits = nullptr;
    const HDC memory = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint32_t> pixels;
    if (bitmap != nullptr) {
        const HGDIOBJ old = SelectObject(memory, bitmap);
        auto* canvas = static_cast<std::uint32_t*>(bits);
        // Magenta stays visible wherever the icon is transparent, so a lost black pixel cannot
        // pass for a drawn one.
        std::fill(canvas, canvas + kSize * kSize, 0xFF00FFu);
        if (DrawIconEx(memory, 0, 0, icon, kSize, kSize, 0, nullptr, DI_NORMAL)) {
            GdiFlush();
            // Filled after a successful draw alone, and before the bitmap and its bits are
            // deleted.
            pixels.assign(canvas, canvas + kSize * kSize);
        }
        // A bitmap must be out of the context before it can be deleted.
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    for (auto& pixel : pixels) {
        pixel &= 0xFFFFFF;
    }
    return pixels;
}

// The icon given, pixel for pixel, black included: it must come out opaque.
TEST_F(HostTest, TheWindowAndTheApplicationShowTheIcon) {
    winsys::Surface icon(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Black on every third diagonal, the others in shades of one colour: (1, 0) is
            // 0x010203, (1, 1) is 0x020406 and (2, 1) is black. The largest sum, 62, gives
            // 0x3E7CBA, so no channel runs into the next.
            icon.Row(y)[x] =
                (x + y) % 3 == 0 ? 0x000000 : (0x10203u * static_cast<std::uint32_t>(x + y));
        }
    }
    const std::vector<std::uint32_t> expected(icon.Pixels().begin(), icon.Pixels().end());
    const ::HWND hwnd = Native(Make({kMainWindow, "Form1", "snake", &icon}));
    for (const ::HWND shown : {hwnd, Application()}) {
        const auto carried = reinterpret_cast<HICON>(SendMessageW(shown, WM_GETICON, ICON_BIG, 0));
        // Asserted, since drawing a null icon would say nothing about its pixels.
        ASSERT_NE(carried, nullptr);
        EXPECT_EQ(DrawnIcon(carried), expected)
            << (shown == hwnd ? "the window's" : "the task bar's");
    }
}

TEST_F(HostTest, TheExecutableIsTheTestProgram) {
    const std::string path = host_.ExecutablePath();
    // Just the file name is compared, as the directory depends on where the program was built.
    EXPECT_TRUE(path.ends_with("\\win32_tests.exe")) << path;
}

}  // namespace
}  // namespace win32test
