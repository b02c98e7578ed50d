#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "snake/winsys/Drawing.h"
#include "snake/winsys/SystemColors.h"
#include "snake/winsys/WindowSystem.h"
#include "support/winsys/HeadlessSystem.h"

// The window system paints into memory its host lends and presents from it.

namespace winsys {
namespace {

constexpr Pixel kParent = 0x2040A0;
constexpr Pixel kChild = 0x30C030;

// Paints its client area in one colour.
class Painter final : public WindowHandler {
public:
    explicit Painter(Pixel colour) : colour_(colour) {}
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_PAINT) {
            return System().DefWindowProc(hwnd, message, wParam, lParam);
        }
        const PaintStruct paint = System().BeginPaint(hwnd);
        FillRect(paint.dc, System().GetClientRect(hwnd), colour_);
        System().EndPaint(hwnd, paint);
        return 0;
    }

private:
    Pixel colour_;
};

// A window of 200 x 150 with a child and a vertical scroll bar, shown and painted.
struct Scene {
    Painter parentPainter{kParent};
    Painter childPainter{kChild};
    HWND top = HWND::Null;
    HWND child = HWND::Null;

    Scene() {
        WindowParams params;
        params.kind = WindowKind::TopLevel;
        params.bounds = {100, 100, 300, 250};
        params.handler = &parentPainter;
        top = System().CreateWindow(params);
        System().ShowScrollBar(top, ScrollBar::Vertical, true);
        System().SetScrollInfo(top, ScrollBar::Vertical, {0, 299, 100, 0});
        WindowParams inner;
        inner.parent = top;
        inner.bounds = {20, 30, 60, 50};
        inner.visible = true;
        inner.handler = &childPainter;
        child = System().CreateWindow(inner);
        System().ShowWindow(top, ShowState::Normal);
        Pump();
    }

    static void Pump() {
        MSG msg;
        while (System().PeekMessage(msg)) {
            System().DispatchMessage(msg);
        }
    }
};

struct Change {
    std::string name;
    std::function<void(HeadlessHost&, Scene&)> make;
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

// What the screen shows after the scene was painted and each change made: a host that keeps its
// memory and one that lends new memory at every ask must show the same.
std::vector<Surface> Screens(const Change& change, bool replaceAtEveryAsk) {
    HeadlessHost& host = testing_support::InstallHeadlessHost();
    host.SetReplaceAtEveryAsk(replaceAtEveryAsk);
    Scene scene;
    std::vector<Surface> screens{host.Window(host.LastWindow()).presented};
    for (int turn = 0; turn < 2; ++turn) {
        change.make(host, scene);
        Scene::Pump();
        screens.push_back(host.Window(host.LastWindow()).presented);
    }
    return screens;
}

class AfterAReplacement : public ::testing::TestWithParam<Change> {};

// Everything is painted again after new memory, the scroll bar included; an area presented is
// painted whole in the memory of its present.
TEST_P(AfterAReplacement, TheWholeWindowIsPaintedAgainBeforeItIsPresented) {
    const std::vector<Surface> kept = Screens(GetParam(), false);
    const std::vector<Surface> replaced = Screens(GetParam(), true);
    ASSERT_EQ(kept.size(), replaced.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE("screen " + std::to_string(i));
        ASSERT_EQ(replaced[i].Width(), kept[i].Width());
        ASSERT_EQ(replaced[i].Height(), kept[i].Height());
        EXPECT_TRUE(std::equal(kept[i].Pixels().begin(), kept[i].Pixels().end(),
                               replaced[i].Pixels().begin()));
    }
    EXPECT_EQ(kept.back().At(10, 10), kParent);
    EXPECT_EQ(kept.back().At(25, 35), kChild);
    EXPECT_NE(kept.back().At(kept.back().Width() - 3, 75), kParent)
        << "no scroll bar beside the client area";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AfterAReplacement,
    ::testing::Values(Change{"ChildPaints",
                             [](HeadlessHost&, Scene& scene) {
                                 System().InvalidateRect(scene.child, nullptr, false);
                             }},
                      Change{"Exposed", [](HeadlessHost& host,
                                           Scene&) { host.Queue(ExposeEvent{host.LastWindow()}); }},
                      Change{
                          "Resized",
                          [](HeadlessHost& host, Scene&) {
                              const Size now = host.Window(host.LastWindow()).client;
                              host.UserResize(host.LastWindow(), {now.width + 10, now.height - 10});
                          }},
                      Change{"ScrollBarMoved",
                             [](HeadlessHost&, Scene& scene) {
                                 const ScrollInfo was =
                                     System().GetScrollInfo(scene.top, ScrollBar::Vertical);
                                 System().SetScrollInfo(scene.top, ScrollBar::Vertical,
                                                        {was.min, was.max, was.page, was.pos + 40});
                             }},
                      Change{"BothBarsShown",
                             [](HeadlessHost&, Scene& scene) {
                                 System().ShowScrollBar(scene.top, ScrollBar::Horizontal, true);
                             }}),
    [](const ::testing::TestParamInfo<Change>& param) { return param.param.name; });

// A frame told late makes the host hold the client area at another size than the window system
// told the window: painting and presenting keep to where the two agree.
TEST(LentPixels, PaintingKeepsToWhereTheToldSizeAndTheLentMemoryAgree) {
    HeadlessHost& host = testing_support::InstallHeadlessHost();
    Scene scene;
    for (const Margins frame : {Margins{0, 0, 0, 40}, Margins{0, 0, 0, -40}}) {
        SCOPED_TRACE(frame.bottom);
        host.SetFrameExtents(frame);
        const Rect outer = System().GetWindowRect(scene.top);
        System().SetWindowPos(scene.top, outer.Left, outer.Top, outer.Width(), outer.Height() + 5,
                              0);
        Scene::Pump();
        const auto& window = host.Window(host.LastWindow());
        const Size told{System().GetClientRect(scene.top).Right,
                        System().GetClientRect(scene.top).Bottom};
        ASSERT_NE(window.client.height, told.height);
        EXPECT_EQ(window.lastDirty.Bottom, std::min(window.client.height, told.height));
        EXPECT_EQ(window.presented.At(10, window.lastDirty.Bottom - 1), kParent);
    }
}

// Nothing is painted while the host lends no memory; the paint says why, once, not at every
// tick; once the host lends again, the whole window is painted and shown.
TEST(LentPixels, AHostThatLendsNoMemoryFailsThePaintOnceWithItsReason) {
    HeadlessHost& host = testing_support::InstallHeadlessHost();
    Scene scene;
    const int presents = host.Window(host.LastWindow()).presentCount;
    host.SetLendFailure("out of memory");
    int failures = 0;
    for (int tick = 0; tick < 5; ++tick) {
        System().InvalidateRect(scene.child, nullptr, false);
        try {
            Scene::Pump();
        } catch (const HostError& error) {
            ++failures;
            EXPECT_NE(std::string(error.what()).find("out of memory"), std::string::npos)
                << error.what();
        }
    }
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(host.Window(host.LastWindow()).presentCount, presents);

    host.SetLendFailure(std::nullopt);
    System().InvalidateRect(scene.child, nullptr, false);
    Scene::Pump();
    const auto& window = host.Window(host.LastWindow());
    EXPECT_EQ(window.lastDirty, (Rect{0, 0, window.client.width, window.client.height}));
    EXPECT_EQ(window.presented.At(10, 10), kParent);
    EXPECT_EQ(window.presented.At(25, 35), kChild);
}

// Events queued before their window went reach nothing, whatever host queued them.
TEST(LentPixels, EventsOfAWindowThatIsGoneAreDropped) {
    HeadlessHost& host = testing_support::InstallHeadlessHost();
    auto* scene = new Scene;
    const HostWindow gone = host.LastWindow();
    System().DestroyWindow(scene->top);
    delete scene;
    Painter painter(kParent);
    WindowParams params;
    params.kind = WindowKind::TopLevel;
    params.bounds = {0, 0, 50, 50};
    params.handler = &painter;
    params.visible = true;
    const HWND other = System().CreateWindow(params);
    Scene::Pump();
    System().SetFocus(other);
    for (const HostEvent& event :
         {HostEvent{KeyEvent{gone, true, VK_LEFT, {}, false}}, HostEvent{CloseEvent{gone}},
          HostEvent{ResizeEvent{gone, {10, 10}, ShowState::Normal}}, HostEvent{ExposeEvent{gone}},
          HostEvent{ActivateEvent{gone, true}},
          HostEvent{MouseEvent{gone, MouseAction::Press, {1, 1}, 0, false}}}) {
        host.Queue(event);
    }
    MSG msg;
    while (System().PeekMessage(msg)) {
        EXPECT_NE(msg.message, WM_KEYDOWN);
        EXPECT_NE(msg.message, WM_CLOSE);
        System().DispatchMessage(msg);
    }
    EXPECT_TRUE(System().IsWindow(other));
    EXPECT_EQ(System().GetActiveWindow(), other);
}

// The buffer that the headless, Win32 and browser hosts lend (and the SDL host where the screen
// has another layout): kept while the size holds, made anew and black at another size or when
// the host asks, never at the old address.
TEST(LendBuffer, KeepsTheBufferWhileTheSizeHoldsAndMakesItAnewOtherwise) {
    constexpr Pixel kPainted = 0x123456;
    struct Case {
        const char* name;
        Size size;
        bool replace;
        Size lent;
        bool replaced;
    };
    for (const Case& c :
         {Case{"same size", {4, 3}, false, {4, 3}, false},
          Case{"wider", {5, 3}, false, {5, 3}, true}, Case{"lower", {4, 2}, false, {4, 2}, true},
          Case{"asked anew", {4, 3}, true, {4, 3}, true},
          Case{"negative", {-2, 3}, false, {0, 0}, true}}) {
        SCOPED_TRACE(c.name);
        Surface buffer(4, 3, kPainted);
        const auto before = reinterpret_cast<std::uintptr_t>(buffer.Pixels().data());
        const LentPixels lent = LendBuffer(buffer, c.size, c.replace);
        EXPECT_EQ(lent.replaced, c.replaced);
        ASSERT_EQ(lent.surface.Width(), c.lent.width);
        ASSERT_EQ(lent.surface.Height(), c.lent.height);
        EXPECT_FALSE(lent.surface.OwnsPixels());
        EXPECT_EQ(lent.surface.Pixels().data(), buffer.Pixels().data());
        if (lent.surface.IsEmpty()) {
            continue;
        }
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(lent.surface.Pixels().data()) != before,
                  c.replaced);
        EXPECT_EQ(lent.surface.At(c.lent.width - 1, c.lent.height - 1),
                  c.replaced ? Pixel{0} : kPainted);
    }
    Surface none;
    EXPECT_FALSE(LendBuffer(none, {0, -1}).replaced) << "an empty buffer is already 0 x 0";
}

}  // namespace
}  // namespace winsys
