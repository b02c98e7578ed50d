#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "snake/winsys/Drawing.h"
#include "snake/winsys/SystemColors.h"
#include "snake/winsys/WindowSystem.h"
#include "support/winsys/HeadlessSystem.h"

namespace winsys {
namespace {

constexpr Pixel kClientColour = 0x203040;

// A window that scrolls as its bars ask: a line is one position, a page the visible part. It
// keeps the requests it got, and paints its client area in one colour.
class Scroller final : public WindowHandler {
public:
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TIMER) {
            ++timerTicks;
        }
        if (message == WM_HSCROLL || message == WM_VSCROLL) {
            const ScrollBar bar =
                message == WM_HSCROLL ? ScrollBar::Horizontal : ScrollBar::Vertical;
            const auto code = static_cast<UINT>(wParam & 0xFFFF);
            const auto thumb = static_cast<std::int32_t>((wParam >> 16) & 0xFFFF);
            requests.push_back({bar, code, thumb});
            ScrollInfo info = System().GetScrollInfo(hwnd, bar);
            switch (code) {
                case SB_LINEUP:
                    --info.pos;
                    break;
                case SB_LINEDOWN:
                    ++info.pos;
                    break;
                case SB_PAGEUP:
                    info.pos -= info.page;
                    break;
                case SB_PAGEDOWN:
                    info.pos += info.page;
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION:
                    info.pos = thumb;
                    break;
                default:
                    break;
            }
            System().SetScrollInfo(hwnd, bar, info);
            return 0;
        }
        if (message == WM_PAINT) {
            const PaintStruct paint = System().BeginPaint(hwnd);
            FillRect(paint.dc, System().GetClientRect(hwnd), kClientColour);
            System().EndPaint(hwnd, paint);
            return 0;
        }
        return System().DefWindowProc(hwnd, message, wParam, lParam);
    }

    struct Request {
        ScrollBar bar;
        UINT code;
        std::int32_t thumb;
        friend bool operator==(const Request&, const Request&) = default;
    };
    std::vector<Request> requests;
    int timerTicks = 0;
};

void PrintTo(const Scroller::Request& request, std::ostream* os) {
    *os << (request.bar == ScrollBar::Horizontal ? "H" : "V") << request.code;
    if (request.code == SB_THUMBTRACK || request.code == SB_THUMBPOSITION) {
        *os << "@" << request.thumb;
    }
}

using Requests = std::vector<Scroller::Request>;

// A 200 x 150 window, frameless, so that its surface is its client area and its bars: with both
// bars the client area is 184 x 134, the vertical bar covers x 184..199, y 0..133, the
// horizontal one x 0..183, y 134..149.
class ScrollBars : public ::testing::Test {
protected:
    void SetUp() override {
        WindowParams params;
        params.kind = WindowKind::TopLevel;
        params.bounds = {0, 0, 200, 150};
        params.visible = true;
        params.handler = &scroller;
        top = system.CreateWindow(params);
        window = host.LastWindow();
    }

    void Show(ScrollBar bar, const ScrollInfo& info) {
        system.ShowScrollBar(top, bar, true);
        system.SetScrollInfo(top, bar, info);
        Pump();
    }

    void Pump() {
        MSG msg;
        while (system.PeekMessage(msg)) {
            system.DispatchMessage(msg);
        }
    }

    // The requests the window got since the last call.
    Requests Taken() {
        Pump();
        Requests taken;
        taken.swap(scroller.requests);
        return taken;
    }

    void Mouse(MouseAction action, Point at) { host.Mouse(window, action, at); }

    // What the screen shows of `area`, a character a pixel: '.' button face, 'H' highlight,
    // 's' shadow, 'D' dark shadow, '#' button text, '-' scroll-bar track, 'c' the client area.
    std::string Art(Rect area) const {
        const std::map<Pixel, char> letters = {
            {GetSysColor(COLOR_BTNFACE), '.'},
            {GetSysColor(COLOR_BTNHIGHLIGHT), 'H'},
            {GetSysColor(COLOR_BTNSHADOW), 's'},
            {GetSysColor(COLOR_3DDKSHADOW), 'D'},
            {GetSysColor(COLOR_BTNTEXT), '#'},
            {GetSysColor(COLOR_SCROLLBAR), '-'},
            {kClientColour, 'c'},
        };
        const Surface& shown = host.Window(window).presented;
        std::string art;
        for (std::int32_t y = area.Top; y < area.Bottom; ++y) {
            art += '\n';
            for (std::int32_t x = area.Left; x < area.Right; ++x) {
                const auto letter = letters.find(shown.At(x, y));
                art += letter == letters.end() ? '?' : letter->second;
            }
        }
        return art;
    }

    static std::string Lines(std::initializer_list<const char*> lines) {
        std::string art;
        for (const char* line : lines) {
            art += '\n';
            art += line;
        }
        return art;
    }

    static std::string Filled(std::int32_t width, std::int32_t height, char letter) {
        std::string art;
        for (std::int32_t row = 0; row < height; ++row) {
            art += '\n';
            art.append(static_cast<std::size_t>(width), letter);
        }
        return art;
    }

    HeadlessHost& host = testing_support::InstallHeadlessHost();
    WindowSystem& system = System();
    Scroller scroller;
    HWND top = HWND::Null;
    HostWindow window = HostWindow::None;
};

constexpr ScrollInfo kHalfShown{0, 267, 134, 0};      // the vertical bar beside the horizontal one
constexpr ScrollInfo kHalfShownWide{0, 367, 184, 0};  // the horizontal bar beside the vertical one

constexpr Rect kUpButton{184, 0, 200, 16};
constexpr Rect kDownButton{184, 118, 200, 134};
constexpr Rect kLeftButton{0, 134, 16, 150};
constexpr Rect kRightButton{168, 134, 184, 150};

Point Middle(const Rect& r) {
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

TEST_F(ScrollBars, ButtonsAreRaisedWithABlackArrowPointingTheirWay) {
    Show(ScrollBar::Horizontal, kHalfShownWide);
    Show(ScrollBar::Vertical, kHalfShown);
    const struct {
        const char* name;
        Rect button;
        std::string art;
    } cases[] = {
        {"up", kUpButton,
         Lines({"...............D", ".HHHHHHHHHHHHHsD", ".H............sD", ".H............sD",
                ".H............sD", ".H............sD", ".H.....#......sD", ".H....###.....sD",
                ".H...#####....sD", ".H..#######...sD", ".H............sD", ".H............sD",
                ".H............sD", ".H............sD", ".ssssssssssssssD", "DDDDDDDDDDDDDDDD"})},
        {"down", kDownButton,
         Lines({"...............D", ".HHHHHHHHHHHHHsD", ".H............sD", ".H............sD",
                ".H............sD", ".H............sD", ".H..#######...sD", ".H...#####....sD",
                ".H....###.....sD", ".H.....#......sD", ".H............sD", ".H............sD",
                ".H............sD", ".H............sD", ".ssssssssssssssD", "DDDDDDDDDDDDDDDD"})},
        {"left", kLeftButton,
         Lines({"...............D", ".HHHHHHHHHHHHHsD", ".H............sD", ".H............sD",
                ".H.......#....sD", ".H......##....sD", ".H.....###....sD", ".H....####....sD",
                ".H.....###....sD", ".H......##....sD", ".H.......#....sD", ".H............sD",
                ".H............sD", ".H............sD", ".ssssssssssssssD", "DDDDDDDDDDDDDDDD"})},
        {"right", kRightButton,
         Lines({"...............D", ".HHHHHHHHHHHHHsD", ".H............sD", ".H............sD",
                ".H....#.......sD", ".H....##......sD", ".H....###.....sD", ".H....####....sD",
                ".H....###.....sD", ".H....##......sD", ".H....#.......sD", ".H............sD",
                ".H............sD", ".H............sD", ".ssssssssssssssD", "DDDDDDDDDDDDDDDD"})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Art(c.button), c.art) << c.name;
    }
    // Where the two bars meet, a plain square of button face.
    EXPECT_EQ(Art({184, 134, 200, 150}), Filled(16, 16, '.'));
}

TEST_F(ScrollBars, APressedButtonIsSunkenWithItsArrowMovedUntilReleased) {
    Show(ScrollBar::Horizontal, kHalfShownWide);
    Show(ScrollBar::Vertical, kHalfShown);
    const std::string raised = Art(kDownButton);
    const std::string upRaised = Art(kUpButton);
    const std::string sunken =
        Lines({"sssssssssssssssH", "sDDDDDDDDDDDDD.H", "sD.............H", "sD.............H",
               "sD.............H", "sD.............H", "sD.............H", "sD...#######...H",
               "sD....#####....H", "sD.....###.....H", "sD......#......H", "sD.............H",
               "sD.............H", "sD.............H", "s..............H", "HHHHHHHHHHHHHHHH"});

    Mouse(MouseAction::Press, Middle(kDownButton));
    Pump();
    EXPECT_EQ(Art(kDownButton), sunken);
    EXPECT_EQ(Art(kUpButton), upRaised) << "the other buttons stay raised";

    // Off the button it comes up again; back on it, down again.
    Mouse(MouseAction::Move, {150, 60});
    Pump();
    EXPECT_EQ(Art(kDownButton), raised);
    Mouse(MouseAction::Move, {kDownButton.Left + 1, kDownButton.Bottom - 1});
    Pump();
    EXPECT_EQ(Art(kDownButton), sunken);

    Mouse(MouseAction::Release, Middle(kDownButton));
    Pump();
    EXPECT_EQ(Art(kDownButton), raised);
}

TEST_F(ScrollBars, ABarWithNothingToScrollHasGreyedArrowsNoThumbAndTakesNoClicks) {
    Show(ScrollBar::Vertical, {0, 149, 150, 0});  // the whole range shows
    const Rect bar{184, 0, 200, 150};
    EXPECT_EQ(
        Art({bar.Left, 0, bar.Right, 16}),
        Lines({"...............D", ".HHHHHHHHHHHHHsD", ".H............sD", ".H............sD",
               ".H............sD", ".H............sD", ".H.....s......sD", ".H....sss.....sD",
               ".H...sssss....sD", ".H..sssssss...sD", ".H...HHHHHHH..sD", ".H............sD",
               ".H............sD", ".H............sD", ".ssssssssssssssD", "DDDDDDDDDDDDDDDD"}));
    EXPECT_EQ(
        Art({bar.Left, 134, bar.Right, 150}),
        Lines({"...............D", ".HHHHHHHHHHHHHsD", ".H............sD", ".H............sD",
               ".H............sD", ".H............sD", ".H..sssssss...sD", ".H...sssssHH..sD",
               ".H....sssHH...sD", ".H.....sHH....sD", ".H......H.....sD", ".H............sD",
               ".H............sD", ".H............sD", ".ssssssssssssssD", "DDDDDDDDDDDDDDDD"}));
    EXPECT_EQ(Art({bar.Left, 16, bar.Right, 134}), Filled(16, 118, '-'));

    for (const Point at : {Point{192, 8}, Point{192, 60}, Point{192, 140}}) {
        Mouse(MouseAction::Press, at);
        Mouse(MouseAction::Release, at);
    }
    EXPECT_EQ(Taken(), Requests{});
    EXPECT_EQ(Art({bar.Left, 134, bar.Right, 150}).find('#'), std::string::npos);
}

// Down the middle of the vertical bar, alone beside a 184-pixel-wide client area: 150 pixels
// long, a 118-pixel track from y 16 to 134.
TEST_F(ScrollBars, TheThumbIsRaisedAndAsLongBesideTheTrackAsTheVisiblePartBesideTheRange) {
    const struct {
        ScrollInfo info;
        std::int32_t thumbTop;
        std::int32_t thumbLength;
    } cases[] = {
        {{0, 235, 118, 0}, 16, 59},        // half the range shows: half the track
        {{0, 235, 118, 118}, 75, 59},      // scrolled to the end: the thumb ends at the track's end
        {{0, 235, 118, 59}, 45, 59},       // half-way
        {{0, 1179, 118, 0}, 16, 11},       // a tenth
        {{0, 118, 118, 0}, 16, 117},       // all but one position
        {{-500, 499, 100, -500}, 16, 11},  // the range need not start at 0
        {{0, 99999, 10, 50000}, 71, 8},    // a sliver would be too thin to hold: 8 pixels
        {{0, 99999, 10, 99990}, 126, 8},
    };
    system.ShowScrollBar(top, ScrollBar::Vertical, true);
    for (const auto& c : cases) {
        system.SetScrollInfo(top, ScrollBar::Vertical, c.info);
        Pump();
        std::string column = Art({192, 16, 193, 134});
        std::string expected = Filled(1, 118, '-');
        // Top row lit, then the highlight ring, the face, the shadow ring and the dark edge.
        const std::string thumb =
            ".H" + std::string(static_cast<std::size_t>(c.thumbLength - 4), '.') + "sD";
        for (std::size_t i = 0; i < thumb.size(); ++i) {
            expected[2 * (static_cast<std::size_t>(c.thumbTop - 16) + i) + 1] = thumb[i];
        }
        EXPECT_EQ(column, expected) << "range " << c.info.min << ".." << c.info.max << ", page "
                                    << c.info.page << ", position " << c.info.pos;
    }

    // Across the thumb: its left column lit, its right one in shadow, its face between.
    system.SetScrollInfo(top, ScrollBar::Vertical, {0, 235, 118, 0});
    Pump();
    EXPECT_EQ(Art({184, 40, 200, 41}), Lines({".H............sD"}));
}

TEST_F(ScrollBars, TheHorizontalThumbFollowsTheVisiblePartToo) {
    Show(ScrollBar::Horizontal, {0, 335, 168, 84});  // 200 wide: a 168-pixel track from x 16
    // Half the range shows and a quarter is scrolled: a 84-pixel thumb from x 16 + 42.
    const std::string row =
        std::string(42, '-').append(".H").append(80, '.').append("sD").append(42, '-');
    EXPECT_EQ(Art({16, 142, 184, 143}), Lines({row.c_str()}));
}

TEST_F(ScrollBars, HeldTrackIsDarkenedBetweenTheThumbAndTheButton) {
    Show(ScrollBar::Vertical, {0, 999, 118, 0});  // a 13-pixel thumb, each page 14 pixels on
    Mouse(MouseAction::Press, {192, 120});
    Pump();
    // The page it scrolled at once put the thumb at y 30 to 43; below it, all is held.
    EXPECT_EQ(Art({192, 16, 193, 30}), Filled(1, 14, '-'));
    EXPECT_EQ(Art({192, 43, 193, 134}), Filled(1, 91, 'D'));
    Mouse(MouseAction::Release, {192, 120});
    Pump();
    EXPECT_EQ(Art({192, 43, 193, 134}), Filled(1, 91, '-'));
}

// Bars too short for a thumb, or even for their buttons, still draw inside their own area.
TEST_F(ScrollBars, AWindowShrunkFarDrawsBarsWithNoThumbAndSmallerButtons) {
    Show(ScrollBar::Horizontal, {0, 319, 100, 0});
    Show(ScrollBar::Vertical, {0, 239, 100, 0});
    for (const Size size : {Size{50, 55}, Size{20, 45}, Size{16, 16}, Size{3, 2}, Size{0, 0}}) {
        host.UserResize(window, size);
        Pump();
        EXPECT_EQ(system.GetClientRect(top),
                  (Rect{0, 0, std::max(size.width - 16, 0), std::max(size.height - 16, 0)}));
    }
    host.UserResize(window, {50, 55});  // the vertical bar 39 long: a track of 7
    Pump();
    EXPECT_EQ(Art({42, 16, 43, 23}), Filled(1, 7, '-'));
    host.UserResize(window, {46, 30});  // the vertical bar 14 long: two 7-pixel buttons
    Pump();
    const std::string squeezed =
        Lines({"...............D", ".HHHHHHHHHHHHHsD", ".H............sD", ".H.....#......sD",
               ".H............sD", ".ssssssssssssssD", "DDDDDDDDDDDDDDDD"});
    EXPECT_EQ(Art({30, 0, 46, 14}), squeezed + squeezed);
}

constexpr Millis kDelay = WindowSystem::kScrollRepeatDelay;
constexpr Millis kInterval = WindowSystem::kScrollRepeatInterval;

TEST_F(ScrollBars, AHeldButtonRepeatsAfterTheDelayThenAtASteadyRateUntilReleased) {
    Show(ScrollBar::Horizontal, {0, 999, 184, 500});
    Show(ScrollBar::Vertical, {0, 999, 134, 500});
    const struct {
        Rect button;
        Scroller::Request request;
    } cases[] = {
        {kUpButton, {ScrollBar::Vertical, SB_LINEUP, 0}},
        {kDownButton, {ScrollBar::Vertical, SB_LINEDOWN, 0}},
        {kLeftButton, {ScrollBar::Horizontal, SB_LINEUP, 0}},
        {kRightButton, {ScrollBar::Horizontal, SB_LINEDOWN, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.request));
        Mouse(MouseAction::Press, Middle(c.button));
        EXPECT_EQ(Taken(), Requests{c.request}) << "the press itself scrolls";
        host.Advance(kDelay - 1);
        EXPECT_EQ(Taken(), Requests{});
        host.Advance(1);
        EXPECT_EQ(Taken(), Requests{c.request}) << "first repeat, after the delay";
        for (int repeat = 0; repeat < 3; ++repeat) {
            host.Advance(kInterval - 1);
            EXPECT_EQ(Taken(), Requests{});
            host.Advance(1);
            EXPECT_EQ(Taken(), Requests{c.request}) << "then one each interval";
        }
        Mouse(MouseAction::Release, Middle(c.button));
        EXPECT_EQ(Taken(), (Requests{{c.request.bar, SB_ENDSCROLL, 0}}));
        host.Advance(10 * kDelay);
        EXPECT_EQ(Taken(), Requests{}) << "nothing after the release";
        EXPECT_EQ(system.TimerCount(), 0u);
    }
    EXPECT_EQ(scroller.timerTicks, 0) << "the bars' timers are the window system's own";
}

TEST_F(ScrollBars, AHeldButtonRepeatsOnlyWhileTheMouseIsOnIt) {
    Show(ScrollBar::Vertical, {0, 999, 150, 0});
    const Point button{192, 142};
    Mouse(MouseAction::Press, button);
    Mouse(MouseAction::Move, {100, 142});
    EXPECT_EQ(Taken(), (Requests{{ScrollBar::Vertical, SB_LINEDOWN, 0}}));
    host.Advance(kDelay);
    EXPECT_EQ(Taken(), Requests{});
    host.Advance(kInterval);
    EXPECT_EQ(Taken(), Requests{});
    Mouse(MouseAction::Move, button);
    host.Advance(kInterval);
    EXPECT_EQ(Taken(), (Requests{{ScrollBar::Vertical, SB_LINEDOWN, 0}}));
    Mouse(MouseAction::Release, {100, 142});
    EXPECT_EQ(Taken(), (Requests{{ScrollBar::Vertical, SB_ENDSCROLL, 0}}));
}

// A 118-pixel track, a 1000-position range of which 118 show: a 13-pixel thumb that moves about
// 14 pixels a page.
TEST_F(ScrollBars, AHeldTrackPagesUntilTheThumbReachesTheMouse) {
    Show(ScrollBar::Vertical, {0, 999, 118, 0});
    Mouse(MouseAction::Press, {192, 100});
    host.Advance(kDelay);
    Pump();
    for (int tick = 0; tick < 20; ++tick) {
        host.Advance(kInterval);
        Pump();
    }
    const Requests pages(6, {ScrollBar::Vertical, SB_PAGEDOWN, 0});
    EXPECT_EQ(Taken(), pages);
    EXPECT_EQ(system.GetScrollInfo(top, ScrollBar::Vertical).pos, 6 * 118);
    EXPECT_NE(Art({192, 100, 193, 101}), Lines({"-"})) << "the thumb is under the mouse";

    Mouse(MouseAction::Release, {192, 100});
    EXPECT_EQ(Taken(), (Requests{{ScrollBar::Vertical, SB_ENDSCROLL, 0}}));

    // And back up, from below the thumb's new place to above it.
    Mouse(MouseAction::Press, {192, 20});
    host.Advance(kDelay);
    for (int tick = 0; tick < 20; ++tick) {
        host.Advance(kInterval);
        Pump();
    }
    Mouse(MouseAction::Release, {192, 20});
    const Requests taken = Taken();
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(Requests(taken.begin(), taken.end() - 1),
              Requests(6, {ScrollBar::Vertical, SB_PAGEUP, 0}));
    EXPECT_EQ(system.GetScrollInfo(top, ScrollBar::Vertical).pos, 0);
}

TEST_F(ScrollBars, LosingTheActivationLetsGoOfAHeldButton) {
    Show(ScrollBar::Vertical, {0, 999, 150, 0});
    const Rect button{184, 134, 200, 150};
    const std::string raised = Art(button);
    Mouse(MouseAction::Press, {192, 142});
    Pump();
    host.Activate(window, false);
    EXPECT_EQ(Taken(), (Requests{{ScrollBar::Vertical, SB_LINEDOWN, 0},
                                 {ScrollBar::Vertical, SB_ENDSCROLL, 0}}));
    host.Advance(10 * kDelay);
    Mouse(MouseAction::Release, {192, 142});  // comes too late to count
    EXPECT_EQ(Taken(), Requests{});
    EXPECT_EQ(Art(button), raised);
}

TEST_F(ScrollBars, TheWindowsOwnTimersAreLeftAloneAndAClosedWindowStopsTheRepeat) {
    Show(ScrollBar::Vertical, {0, 999, 150, 0});
    // Timer ids are the window's own to choose, even one equal to its handle.
    system.SetTimer(top, static_cast<std::uintptr_t>(top), 1000);
    Mouse(MouseAction::Press, {192, 142});
    host.Advance(kDelay + 3 * kInterval);
    Pump();
    Mouse(MouseAction::Release, {192, 142});
    Pump();
    EXPECT_EQ(system.TimerCount(), 1u);
    host.Advance(1000);
    Pump();
    EXPECT_EQ(scroller.timerTicks, 1);

    Mouse(MouseAction::Press, {192, 142});
    Pump();
    system.DestroyWindow(top);
    host.Advance(10 * kDelay);
    Pump();
    EXPECT_EQ(system.TimerCount(), 0u);
}

// A 1000-position range of which 10 show: every pixel of the thumb's 110-pixel travel stands for
// nine positions.
TEST_F(ScrollBars, TheDraggedThumbFollowsTheMouseAndKeepsItsPositionWhereItWasTaken) {
    Show(ScrollBar::Vertical, {0, 999, 10, 457});
    const std::int32_t thumbTop = 16 + 110 * 457 / 990;  // y 66
    EXPECT_EQ(Art({192, thumbTop - 1, 193, thumbTop + 1}), Lines({"-", "."}));
    const Point grip{192, thumbTop + 3};

    Mouse(MouseAction::Press, grip);
    Mouse(MouseAction::Move, {grip.X, grip.Y + 1});
    Mouse(MouseAction::Move, grip);
    Mouse(MouseAction::Release, grip);
    EXPECT_EQ(Taken(), (Requests{{ScrollBar::Vertical, SB_THUMBTRACK, 459},
                                 {ScrollBar::Vertical, SB_THUMBTRACK, 457},
                                 {ScrollBar::Vertical, SB_THUMBPOSITION, 457},
                                 {ScrollBar::Vertical, SB_ENDSCROLL, 0}}));

    // Dragged 10 pixels down, the thumb is drawn 10 pixels lower; far beyond the track, it stops
    // at the end.
    Mouse(MouseAction::Press, grip);
    Mouse(MouseAction::Move, {grip.X + 30, grip.Y + 10});
    Pump();
    EXPECT_EQ(Art({192, thumbTop + 9, 193, thumbTop + 11}), Lines({"-", "."}));
    Mouse(MouseAction::Release, {grip.X, 1000});
    EXPECT_EQ(Taken(), (Requests{{ScrollBar::Vertical, SB_THUMBTRACK, 540},
                                 {ScrollBar::Vertical, SB_THUMBPOSITION, 990},
                                 {ScrollBar::Vertical, SB_ENDSCROLL, 0}}));
    EXPECT_EQ(Art({192, 125, 193, 134}), Lines({"-", ".", "H", ".", ".", ".", ".", "s", "D"}));
}

}  // namespace
}  // namespace winsys
