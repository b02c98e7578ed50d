/*
 * Drives the window system through a headless host and checks which messages reach the windows, in
 * what order, and what the host is given to show. A test creates windows with recording handlers,
 * raises host events or calls the system directly, then pumps the queue. Handlers record both
 * messages sent straight to them and those dispatched from the queue, while the pump reports only
 * the latter. Time is the host's clock, which moves when a test advances it or when GetMessage
 * waits. Messages left from creating a window are often pumped away first, so that the step under
 * test stands alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "snake/winsys/Drawing.h"
#include "snake/winsys/SystemMetrics.h"
#include "snake/winsys/WindowSystem.h"
#include "support/winsys/HeadlessSystem.h"

namespace winsys {
namespace {

// Records what reaches a window; paints its client area in one colour.
class Recorder final : public WindowHandler {
public:
    explicit Recorder(Pixel colour = 0) : colour_(colour) {}

    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        // Recorded before any case below can return, so refused and painted messages count too. An
        // lParam that carries a pointer, as with WINDOWPOS, is kept only as a number and need not
        // be valid after this call.
        received.push_back({hwnd, message, wParam, lParam});
        // The callback runs while the WINDOWPOS is still there to read; a test that needs it later
        // must copy it. The message then goes on to DefWindowProc like an unhandled one.
        if (message == WM_WINDOWPOSCHANGED && onPosChanged) {
            onPosChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
        }
        // Zero is the objection: it answers that the session may not end.
        if (message == WM_QUERYENDSESSION && objectToEndSession) {
            return 0;
        }
        // The sender reads the structure back after the call, so setting SWP_NOSIZE here drops the
        // new size. The position is left alone, and the move still goes ahead.
        if (message == WM_WINDOWPOSCHANGING && refuseSize) {
            reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOSIZE;
            return 0;
        }
        if (message == WM_PAINT) {
            // The whole client area is filled, whatever part needed repainting, and the fill stays
            // between BeginPaint and EndPaint because the drawing goes through the dc that
            // BeginPaint gives.
            const PaintStruct paint = System().BeginPaint(hwnd);
            const Rect client = System().GetClientRect(hwnd);
            FillRect(paint.dc, client, colour_);
            System().EndPaint(hwnd, paint);
            return 0;
        }
        return System().DefWindowProc(hwnd, message, wParam, lParam);
    }

    // Covers everything since `received` was last cleared, including what came while the window
    // was created.
    int Count(UINT message) const {
        int count = 0;
        for (const MSG& msg : received) {
            count += msg.message == message ? 1 : 0;
        }
        return count;
    }

    // The wParam of each `message` received, in order.
    std::vector<WPARAM> WParams(UINT message) const {
        std::vector<WPARAM> found;
        for (const MSG& msg : received) {
            if (msg.message == message) {
                found.push_back(msg.wParam);
            }
        }
        return found;
    }

    std::vector<MSG> received;
    // These switches may be changed between steps of a test; they act from the next message on.
    bool refuseSize = false;
    bool objectToEndSession = false;
    std::function<void(const WINDOWPOS&)> onPosChanged;

private:
    Pixel colour_;
};

class WindowSystemTest : public ::testing::Test {
protected:
    // The outer bounds are 200 by 150 at (100, 100); with no frame set on the host, the client
    // area has the same size. Messages go to `handler` through a pointer, so it must be alive
    // whenever they are delivered.
    HWND MakeTopLevel(Recorder& handler, bool visible = true) {
        WindowParams params;
        params.kind = WindowKind::TopLevel;
        params.bounds = {100, 100, 100 + 200, 100 + 150};
        params.caption = "Top";
        params.visible = visible;
        params.handler = &handler;
        return system.CreateWindow(params);
    }

    // `bounds` are relative to the parent's client area, not to the screen: a child at (-5, -5) in
    // a parent at (50, 50) starts at (45, 45) of the top-level window.
    HWND MakeChild(HWND parent, Recorder& handler, Rect bounds) {
        WindowParams params;
        params.parent = parent;
        params.bounds = bounds;
        params.visible = true;
        params.handler = &handler;
        return system.CreateWindow(params);
    }

    // Handles everything pending now; returns the messages in the order they were taken.
    std::vector<UINT> Pump() {
        std::vector<UINT> order;
        MSG msg;
        // Runs until nothing is pending, so messages that a handler causes along the way are
        // handled in the same call. Messages sent directly to a window never pass through
        // PeekMessage and are missing from the result; look for those in the handler's record.
        while (system.PeekMessage(msg)) {
            order.push_back(msg.message);
            system.DispatchMessage(msg);
        }
        return order;
    }

    // Members are initialised in the order they are declared: the headless host has to be
    // installed before System() is asked for the window system.
    HeadlessHost& host = testing_support::InstallHeadlessHost();
    WindowSystem& system = System();
};

TEST_F(WindowSystemTest, PostedMessagesComeBeforeRepaintsAndRepaintsBeforeTimerTicks) {
    Recorder handler;
    const HWND top = MakeTopLevel(handler);
    // Takes the messages of the window's first appearance, so that only the three raised below are
    // left.
    Pump();
    system.SetTimer(top, 7, 100);
    host.Advance(100);
    system.InvalidateRect(top, nullptr, false);
    // The three causes are raised in the reverse of the order expected, timer first and posted
    // message last, so the order of arrival cannot produce the result.
    system.PostMessage(top, WM_USER, 0, 0);

    EXPECT_EQ(Pump(), (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
}

// What was painted in the system's colours is painted again once they change: every window
// shown, children and scroll bars with them, and the whole picture presented.
TEST_F(WindowSystemTest, AChangeOfTheSystemsColoursPaintsEveryShownWindowAgain) {
    Recorder handler, child, hiddenHandler;
    const HWND top = MakeTopLevel(handler);
    // Taken while this is the only top-level window; after the hidden one is created, LastWindow
    // would no longer name it.
    const HostWindow shown = host.LastWindow();
    MakeChild(top, child, {10, 10, 60, 40});
    system.ShowScrollBar(top, ScrollBar::Vertical, true);
    MakeTopLevel(hiddenHandler, false);
    Pump();
    // The first paint has already been presented, so the checks compare with this count instead of
    // with an absolute number.
    const int presents = host.Window(shown).presentCount;
    handler.received.clear();
    child.received.clear();

    host.Queue(SysColorChangeEvent{});
    Pump();
    EXPECT_EQ(handler.Count(WM_PAINT), 1);
    EXPECT_EQ(child.Count(WM_PAINT), 1);
    EXPECT_EQ(hiddenHandler.Count(WM_PAINT), 0);
    // Two windows paint, but the host gets a single hand-over, whose dirty area is the full
    // surface and so includes the scroll bar beside the client area.
    EXPECT_EQ(host.Window(shown).presentCount, presents + 1);
    EXPECT_EQ(host.Window(shown).lastDirty, (Rect{0, 0, host.Window(shown).presented.Width(),
                                                  host.Window(shown).presented.Height()}));
}

TEST_F(WindowSystemTest, TimerHoldsOneTickAndKeepsItsRhythm) {
    Recorder handler;
    // Hidden, so that no WM_PAINT mixes with the ticks in the exact comparisons below.
    const HWND top = MakeTopLevel(handler, false);
    ASSERT_EQ(system.SetTimer(top, 1, 400), 1u);

    host.Advance(399);
    EXPECT_EQ(Pump(), std::vector<UINT>{});
    host.Advance(1);
    EXPECT_EQ(Pump(), std::vector<UINT>{WM_TIMER});

    // Busy for over two intervals: one tick, and the next one on the old beat.
    host.Advance(1000);
    // The clock goes from 400 to 1400, past the beats at 800 and 1200, yet one tick is waiting.
    // The next beat is 1600, not 1800: nothing at 1599, a tick at 1600.
    EXPECT_EQ(Pump(), std::vector<UINT>{WM_TIMER});
    host.Advance(199);
    EXPECT_EQ(Pump(), std::vector<UINT>{});
    host.Advance(1);
    EXPECT_EQ(Pump(), std::vector<UINT>{WM_TIMER});
}

TEST_F(WindowSystemTest, SettingATimerAgainRestartsItsCountdownAndKillingStopsIt) {
    Recorder handler;
    const HWND top = MakeTopLevel(handler, false);
    system.SetTimer(top, 1, 400);
    host.Advance(300);
    // Same window and id, so this replaces the timer set at 0. The countdown starts over at 300
    // and ends at 700: nothing at 600, where the old one would have fired at 400, and a tick at
    // 700.
    system.SetTimer(top, 1, 400);
    host.Advance(300);
    EXPECT_EQ(Pump(), std::vector<UINT>{});
    host.Advance(100);
    EXPECT_EQ(Pump(), std::vector<UINT>{WM_TIMER});

    EXPECT_TRUE(system.KillTimer(top, 1));
    host.Advance(10000);
    EXPECT_EQ(Pump(), std::vector<UINT>{});
    // The second call finds no such timer and reports it by returning false.
    EXPECT_FALSE(system.KillTimer(top, 1));
}

TEST_F(WindowSystemTest, IntervalsAreHeldWithinTheSystemsLimits) {
    Recorder handler;
    const HWND top = MakeTopLevel(handler, false);
    system.SetTimer(top, 1, 0xFFFFFFFFu);  // an unsigned reading of a negative period
    // The huge period is cut to kMaxTimerInterval, so the tick is due exactly there: none one unit
    // earlier, one when the limit is reached.
    host.Advance(WindowSystem::kMaxTimerInterval - 1);
    EXPECT_EQ(Pump(), std::vector<UINT>{});
    host.Advance(1);
    EXPECT_EQ(Pump(), std::vector<UINT>{WM_TIMER});
}

TEST_F(WindowSystemTest, SetTimerFailsPastTheLimitOfLiveTimers) {
    Recorder handler;
    const HWND top = MakeTopLevel(handler, false);
    // Ids start at 1 because SetTimer returns the id on success and 0 on failure; an id of 0 could
    // not be told from a failure.
    for (std::uintptr_t id = 1; id <= WindowSystem::kMaxTimers; ++id) {
        ASSERT_EQ(system.SetTimer(top, id, 1000), id);
    }
    // An id not used by the loop, so it needs a new place and finds none. Id 5 is live and takes
    // no further place, and killing id 1 frees one for the new id.
    EXPECT_EQ(system.SetTimer(top, 0xFFFFF, 1000), 0u);
    EXPECT_EQ(system.SetTimer(top, 5, 500), 5u);  // resetting a live one still works
    system.KillTimer(top, 1);
    EXPECT_NE(system.SetTimer(top, 0xFFFFF, 1000), 0u);
}

TEST_F(WindowSystemTest, GetMessageWaitsThroughTheHostForTheNextTimer) {
    Recorder handler;
    const HWND top = MakeTopLevel(handler, false);
    system.SetTimer(top, 1, 400);
    MSG msg;
    // The test never advances the clock itself: GetMessage waits through the host, which moves the
    // time on to the tick at 400.
    ASSERT_TRUE(system.GetMessage(msg));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(host.Now(), 400);

    system.KillTimer(top, 1);
    // With the timer gone and no event queued, the wait could not end, and the headless host turns
    // that into an exception where a test would otherwise hang.
    EXPECT_THROW(system.GetMessage(msg), std::logic_error);  // nothing could ever come

    system.PostQuitMessage(0);
    // False is the signal to leave a message loop, but `msg` is still filled in, with WM_QUIT.
    EXPECT_FALSE(system.GetMessage(msg));
    EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(WindowSystemTest, WindowTextIsTheCaptionOfATopLevelWindowOnly) {
    Recorder top;
    Recorder child;
    const HWND window = MakeTopLevel(top);
    const HWND inside = MakeChild(window, child, {0, 0, 10, 10});
    const HostWindow shown = host.LastWindow();

    system.SetWindowText(window, "Score 3 · Game 2");
    EXPECT_EQ(host.Window(shown).params.caption, "Score 3 · Game 2");
    // The host shows one caption, that of the top-level window; text given to a child must not
    // replace it.
    system.SetWindowText(inside, "Inside");
    EXPECT_EQ(host.Window(shown).params.caption, "Score 3 · Game 2");
    // A handle that belongs to no window is an error for the caller, not a call to be ignored.
    EXPECT_THROW(system.SetWindowText(HWND{999}, "Nowhere"), std::invalid_argument);
}

TEST_F(WindowSystemTest, WindowMayRefuseANewSizeWhileTheMoveStillHappens) {
    Recorder top_handler;
    Recorder child_handler;
    const HWND top = MakeTopLevel(top_handler);
    const HWND child = MakeChild(top, child_handler, {0, 0, 50, 40});
    child_handler.refuseSize = true;

    system.SetWindowPos(child, 5, 6, 60, 70, 0);
    // The child was 50 by 40 and keeps that size at its new place: 5 + 50 = 55 and 6 + 40 = 46. As
    // the size did not change, no WM_SIZE follows.
    EXPECT_EQ(system.GetWindowRect(child), (Rect{5, 6, 55, 46}));
    EXPECT_EQ(child_handler.Count(WM_WINDOWPOSCHANGING), 1);
    EXPECT_EQ(child_handler.Count(WM_SIZE), 0);

    child_handler.refuseSize = false;
    system.SetWindowPos(child, 5, 6, 60, 70, 0);
    // The same request now goes through in full: 5 + 60 = 65 and 6 + 70 = 76.
    EXPECT_EQ(system.GetWindowRect(child), (Rect{5, 6, 65, 76}));
    EXPECT_EQ(child_handler.Count(WM_SIZE), 1);
}

TEST_F(WindowSystemTest, ChildPaintsOverItsParentAndTheHostGetsTheWholeArea) {
    Recorder top_handler(0x111111);
    Recorder child_handler(0x22AA22);
    const HWND top = MakeTopLevel(top_handler);
    MakeChild(top, child_handler, {10, 20, 30, 35});
    Pump();

    // One hand-over, once both have painted: never the parent alone.
    EXPECT_EQ(host.Window(host.LastWindow()).presentCount, 1);
    const auto& shown = host.Window(host.LastWindow()).presented;
    ASSERT_EQ(shown.Width(), 200);
    // Right and bottom edges are exclusive. The child at {10, 20, 30, 35} owns columns 10 to 29
    // and rows 20 to 34, so these points lie just inside and just outside its corners.
    EXPECT_EQ(shown.At(9, 20), 0x111111u);
    EXPECT_EQ(shown.At(10, 20), 0x22AA22u);
    EXPECT_EQ(shown.At(29, 34), 0x22AA22u);
    EXPECT_EQ(shown.At(30, 34), 0x111111u);
    EXPECT_EQ(shown.At(29, 35), 0x111111u);
}

TEST_F(WindowSystemTest, InvalidatingAChildRepaintsOnlyItAndPresentsOnlyItsArea) {
    Recorder top_handler(0x111111);
    Recorder child_handler(0x22AA22);
    const HWND top = MakeTopLevel(top_handler);
    const HWND child = MakeChild(top, child_handler, {10, 20, 30, 35});
    Pump();
    const int presents = host.Window(host.LastWindow()).presentCount;

    system.InvalidateRect(child, nullptr, false);
    // A single WM_PAINT is taken: the parent is not asked to paint again for a change in its
    // child.
    EXPECT_EQ(Pump(), std::vector<UINT>{WM_PAINT});
    EXPECT_EQ(host.Window(host.LastWindow()).presentCount, presents + 1);
    // The dirty area is in the coordinates of the top-level client area, although the invalidation
    // named the child.
    EXPECT_EQ(host.Window(host.LastWindow()).lastDirty, (Rect{10, 20, 30, 35}));
}

TEST_F(WindowSystemTest, ChildIsClippedToItsParent) {
    Recorder top_handler(0x111111);
    Recorder middle_handler(0x333333);
    Recorder inner_handler(0x22AA22);
    const HWND top = MakeTopLevel(top_handler);
    const HWND middle = MakeChild(top, middle_handler, {50, 50, 60, 60});
    // In top-level coordinates this reaches from 45 to 70 both ways, but only the part within the
    // middle window, 50 to 59, may show. It covers the middle window completely, so that one's own
    // colour is seen nowhere.
    MakeChild(middle, inner_handler, {-5, -5, 20, 20});
    Pump();

    const auto& shown = host.Window(host.LastWindow()).presented;
    EXPECT_EQ(shown.At(49, 49), 0x111111u);
    EXPECT_EQ(shown.At(50, 50), 0x22AA22u);
    EXPECT_EQ(shown.At(59, 59), 0x22AA22u);
    EXPECT_EQ(shown.At(60, 60), 0x111111u);
}

TEST_F(WindowSystemTest, KeysGoToTheFocusedWindowWithTheirFlags) {
    Recorder top_handler;
    Recorder child_handler;
    const HWND top = MakeTopLevel(top_handler);
    const HWND child = MakeChild(top, child_handler, {0, 0, 10, 10});
    Pump();  // the window appears and becomes active
    // Activation gave the focus to the top-level window, so the child must take it after the pump,
    // not before.
    system.SetFocus(child);
    child_handler.received.clear();

    host.PressKey(VK_LEFT);
    host.ReleaseKey(VK_LEFT);
    host.ReleaseKey(VK_UP, {.alt = true});
    Pump();

    std::vector<MSG> keys;
    for (const MSG& msg : child_handler.received) {
        // The range from WM_KEYDOWN to WM_SYSKEYUP holds the key messages and leaves out others
        // such as focus changes. The exact count below therefore also excludes further messages
        // within it.
        if (msg.message >= WM_KEYDOWN && msg.message <= WM_SYSKEYUP) {
            keys.push_back(msg);
        }
    }
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].message, WM_KEYDOWN);
    EXPECT_EQ(keys[0].wParam, VK_LEFT);
    // The KF_ masks are applied to the whole lParam here, without first taking its high word.
    EXPECT_EQ(keys[0].lParam & KF_UP, 0);
    EXPECT_EQ(keys[1].message, WM_KEYUP);
    EXPECT_NE(keys[1].lParam & KF_UP, 0);
    // With Alt held, the release arrives as the system variant of the message, and the lParam
    // carries the Alt flag too.
    EXPECT_EQ(keys[2].message, WM_SYSKEYUP);
    EXPECT_EQ(keys[2].wParam, VK_UP);
    EXPECT_NE(keys[2].lParam & KF_ALTDOWN, 0);
    EXPECT_EQ(top_handler.Count(WM_KEYUP), 0);
}

// A window that notes which modifiers the window system says are held while it handles each
// key message.
class KeyStateReader final : public WindowHandler {
public:
    struct Seen {
        Word key;
        bool down;
        bool shift;
        bool ctrl;
        friend bool operator==(const Seen&, const Seen&) = default;
    };

    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= WM_KEYDOWN && message <= WM_SYSKEYUP) {
            // The modifiers are asked for during the message, since the answer belongs to the
            // message being handled and would differ if asked after the pump.
            seen.push_back({static_cast<Word>(wParam),
                            message == WM_KEYDOWN || message == WM_SYSKEYDOWN,
                            System().IsKeyDown(VK_SHIFT), System().IsKeyDown(VK_CONTROL)});
        }
        return System().DefWindowProc(hwnd, message, wParam, lParam);
    }

    std::vector<Seen> seen;
};

// A whole chord typed before the program took its first key message: each message still reads
// the keys held at its own moment.
TEST_F(WindowSystemTest, KeyStateIsThatOfTheMessageBeingHandled) {
    KeyStateReader reader;
    WindowParams params;
    params.kind = WindowKind::TopLevel;
    params.bounds = {0, 0, 100, 100};
    params.visible = true;
    params.handler = &reader;
    system.CreateWindow(params);
    Pump();  // shown and active

    // The modifiers given with an event are those held once it has happened: pressing Shift
    // already counts it as held, and releasing it no longer does.
    host.PressKey(VK_SHIFT, {.shift = true});
    host.PressKey(VK_TAB, {.shift = true});
    host.ReleaseKey(VK_TAB, {.shift = true});
    host.ReleaseKey(VK_SHIFT);
    host.PressKey(VK_CONTROL, {.ctrl = true});
    host.PressKey(VK_TAB, {.ctrl = true});
    // Control goes up before Tab, so the release of Tab must read Control as up, although it was
    // down when Tab was pressed.
    host.ReleaseKey(VK_CONTROL);
    host.ReleaseKey(VK_TAB);
    Pump();

    using Seen = KeyStateReader::Seen;
    EXPECT_EQ(reader.seen, (std::vector<Seen>{{VK_SHIFT, true, true, false},
                                              {VK_TAB, true, true, false},
                                              {VK_TAB, false, true, false},
                                              {VK_SHIFT, false, false, false},
                                              {VK_CONTROL, true, false, true},
                                              {VK_TAB, true, false, true},
                                              {VK_CONTROL, false, false, false},
                                              {VK_TAB, false, false, false}}));

    // A key still held when the window loses the keyboard is released elsewhere, unseen here.
    host.PressKey(VK_SHIFT, {.shift = true});
    // No release of Shift is ever queued; losing the activation alone has to clear it.
    host.Activate(host.LastWindow(), false);
    Pump();
    EXPECT_FALSE(system.IsKeyDown(VK_SHIFT));
}

TEST_F(WindowSystemTest, ActivationFocusesTheWindowAndDeactivationTakesTheFocusAway) {
    Recorder handler;
    const HWND top = MakeTopLevel(handler);
    host.Activate(host.LastWindow(), true);
    Pump();
    // The window system learns of the activation from a host event, so the state is read only
    // after pumping.
    EXPECT_EQ(system.GetActiveWindow(), top);
    EXPECT_EQ(system.GetFocus(), top);

    host.Activate(host.LastWindow(), false);
    Pump();
    EXPECT_EQ(system.GetActiveWindow(), HWND::Null);
    EXPECT_EQ(system.GetFocus(), HWND::Null);
    host.ReleaseKey(VK_LEFT);
    Pump();
    EXPECT_EQ(handler.Count(WM_KEYUP), 0);  // keys of an inactive program go nowhere
}

TEST_F(WindowSystemTest, CloseRequestDestroysTheWindowAndItsChildrenWithTheirTimers) {
    Recorder top_handler;
    Recorder child_handler;
    const HWND top = MakeTopLevel(top_handler);
    const HWND child = MakeChild(top, child_handler, {0, 0, 10, 10});
    // The timer belongs to the child, so it has to go with a window that the close request did not
    // name.
    system.SetTimer(child, 1, 100);

    host.RequestClose(host.LastWindow());
    Pump();
    EXPECT_FALSE(system.IsWindow(top));
    // The Recorder has no case of its own for a close request, so the destruction comes from the
    // default handling and takes the child along.
    EXPECT_FALSE(system.IsWindow(child));
    EXPECT_EQ(child_handler.Count(WM_DESTROY), 1);
    EXPECT_EQ(system.TimerCount(), 0u);
    EXPECT_TRUE(host.Window(host.LastWindow()).destroyed);
}

// The end of the session asks every top-level window, shown or not, until one objects, and
// then tells each whether the session ends. Child windows are not asked, and nothing is
// destroyed: what the end means is the windows' own business.
TEST_F(WindowSystemTest, EndOfSessionAsksTheTopLevelWindowsAndTellsEachTheOutcome) {
    struct Case {
        const char* name;
        bool firstObjects;
        bool secondObjects;
        // How often the second window is asked: 0 when the first has already objected, since the
        // asking stops there.
        int secondAsked;
        // The wParam expected with WM_ENDSESSION: 1 if the session ends, 0 if an objection stopped
        // it. Both windows get it, even one that was not asked.
        WPARAM ends;
    };
    for (const Case& c :
         {Case{"no objection", false, false, 1, 1}, Case{"the last one objects", false, true, 1, 0},
          Case{"the first one objects", true, false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        Recorder first;
        Recorder second;
        Recorder child;
        const HWND one = MakeTopLevel(first);
        const HWND two = MakeTopLevel(second, false);
        MakeChild(one, child, {0, 0, 10, 10});
        // The windows are asked in the order they were created, which is what makes `first` able
        // to spare `second` the question.
        first.objectToEndSession = c.firstObjects;
        second.objectToEndSession = c.secondObjects;
        Pump();

        host.EndSession();
        Pump();
        EXPECT_EQ(first.Count(WM_QUERYENDSESSION), 1);
        EXPECT_EQ(second.Count(WM_QUERYENDSESSION), c.secondAsked);
        EXPECT_EQ(first.WParams(WM_ENDSESSION), std::vector<WPARAM>{c.ends});
        EXPECT_EQ(second.WParams(WM_ENDSESSION), std::vector<WPARAM>{c.ends});
        EXPECT_EQ(child.Count(WM_QUERYENDSESSION) + child.Count(WM_ENDSESSION), 0);
        EXPECT_TRUE(system.IsWindow(one));
        EXPECT_TRUE(system.IsWindow(two));
        // The handlers live for one pass only, and a window left over would be asked again in the
        // next one. Destroying the top-level window takes its child along.
        system.DestroyWindow(one);
        system.DestroyWindow(two);
    }
}

TEST_F(WindowSystemTest, ScrollBarsTakeRoomAndTurnClicksIntoScrollRequests) {
    Recorder handler;
    const HWND top = MakeTopLevel(handler);
    const Rect full = system.GetClientRect(top);
    system.ShowScrollBar(top, ScrollBar::Vertical, true);
    // The fields are minimum, maximum, page and position. At position 0 the thumb sits at the top,
    // which leaves room below it for the page click.
    system.SetScrollInfo(top, ScrollBar::Vertical, {0, 239, 100, 0});
    const Rect narrowed = system.GetClientRect(top);
    EXPECT_EQ(narrowed.Right, full.Right - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(narrowed.Bottom, full.Bottom);
    Pump();
    handler.received.clear();

    // Three pixels into the strip that the bar took from the client area. The host's mouse
    // coordinates cover the whole surface, so a point beyond the client's right edge is still
    // within the window.
    const std::int32_t barX = narrowed.Right + 3;
    host.Mouse(host.LastWindow(), MouseAction::Press, {barX, full.Bottom - 3});  // lower arrow
    host.Mouse(host.LastWindow(), MouseAction::Release, {barX, full.Bottom - 3});
    host.Mouse(host.LastWindow(), MouseAction::Press, {barX, full.Bottom - 25});  // below thumb
    host.Mouse(host.LastWindow(), MouseAction::Release, {barX, full.Bottom - 25});
    Pump();
    std::vector<UINT> codes;
    for (const MSG& msg : handler.received) {
        if (msg.message == WM_VSCROLL) {
            // The scroll code is the low word of wParam, so the rest is masked off.
            codes.push_back(static_cast<UINT>(msg.wParam & 0xFFFF));
        }
    }
    // A press gives the scroll request and its release gives SB_ENDSCROLL, so two clicks make four
    // codes.
    EXPECT_EQ(codes, (std::vector<UINT>{SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL}));
}

TEST_F(WindowSystemTest, ScrollInfoIsKeptWithinItsRange) {
    Recorder handler;
    const HWND top = MakeTopLevel(handler);
    system.SetScrollInfo(top, ScrollBar::Horizontal, {0, 319, 200, 500});
    // The last position leaves a full page in view: 319 - 200 + 1 = 120, so the 500 asked for
    // becomes 120. Below the range, -4 becomes the minimum, 0.
    EXPECT_EQ(system.GetScrollInfo(top, ScrollBar::Horizontal).pos, 120);
    system.SetScrollInfo(top, ScrollBar::Horizontal, {0, 319, 200, -4});
    EXPECT_EQ(system.GetScrollInfo(top, ScrollBar::Horizontal).pos, 0);
}

// As after SetWindowPos, the window hears its new outer size and then its client size.
TEST_F(WindowSystemTest, UserResizeChangesTheSurfaceAndTellsTheWindow) {
    // Extents are left, top, right and bottom. They add 1 + 1 = 2 to the width and 20 + 5 = 25 to
    // the height, and are set before the window is created so that its first client size takes
    // them into account.
    host.SetFrameExtents({1, 20, 1, 5});
    Recorder handler;
    const HWND top = MakeTopLevel(handler);
    Pump();
    handler.received.clear();
    WINDOWPOS told;
    // Copies the structure, because the checks read it after the message has been handled.
    handler.onPosChanged = [&](const WINDOWPOS& pos) { told = pos; };

    host.UserResize(host.LastWindow(), {300, 220}, ShowState::Maximized);
    // Only the paint comes through the queue; the two size messages are sent straight to the
    // window and appear in its record.
    EXPECT_EQ(Pump(), (std::vector<UINT>{WM_PAINT}));
    ASSERT_GE(handler.received.size(), 2u);
    EXPECT_EQ(handler.received[0].message, WM_WINDOWPOSCHANGED);
    // The host reports the client size, 300 by 220, while WINDOWPOS holds the outer one: 300 + 2 =
    // 302 and 220 + 25 = 245. The position stays at (100, 100), hence SWP_NOMOVE.
    EXPECT_EQ((Rect{told.x, told.y, told.x + told.cx, told.y + told.cy}),
              (Rect{100, 100, 100 + 302, 100 + 245}));
    EXPECT_NE(told.flags & SWP_NOMOVE, 0u);
    EXPECT_EQ(handler.received[1].message, WM_SIZE);
    EXPECT_EQ(handler.received[1].wParam, SIZE_MAXIMIZED);
    // WM_SIZE carries the client size, height in the high word and width in the low word.
    EXPECT_EQ(handler.received[1].lParam, (220 << 16) | 300);
    EXPECT_EQ(system.GetWindowRect(top), (Rect{100, 100, 100 + 302, 100 + 245}));
    EXPECT_EQ(system.GetClientRect(top), (Rect{0, 0, 300, 220}));
    EXPECT_EQ(system.GetShowState(top), ShowState::Maximized);
    EXPECT_EQ(host.Window(host.LastWindow()).presented.Width(), 300);
}

TEST_F(WindowSystemTest, TopLevelClientIsTheOuterSizeLessTheFrame) {
    host.SetFrameExtents({1, 20, 1, 5});
    Recorder handler;
    const HWND top = MakeTopLevel(handler);
    // 200 - 2 = 198 and 150 - 25 = 125. The client rectangle starts at (0, 0), whereas the window
    // rectangle keeps its place on the screen.
    EXPECT_EQ(system.GetClientRect(top), (Rect{0, 0, 198, 125}));
    EXPECT_EQ(system.GetWindowRect(top), (Rect{100, 100, 300, 250}));
}

// A window manager that tells its frame late has the host size the client again, so that the
// frame keeps the outer size asked for: the outer bounds stay, the client shrinks.
TEST_F(WindowSystemTest, FrameToldAfterCreationIsTakenWithTheNextSize) {
    Recorder handler;
    const HWND top = MakeTopLevel(handler);
    Pump();
    ASSERT_EQ(system.GetClientRect(top), (Rect{0, 0, 200, 150}));
    // Changing the extents does not resize anything by itself; the new client size that follows
    // brings them into the calculation.
    host.SetFrameExtents({1, 20, 1, 5});
    host.UserResize(host.LastWindow(), {198, 125});
    EXPECT_EQ(Pump(), (std::vector<UINT>{WM_PAINT}));
    // The record was not cleared after creation, so this also shows that creating the window sent
    // no WM_SIZE.
    EXPECT_EQ(handler.Count(WM_SIZE), 1);
    EXPECT_EQ(system.GetClientRect(top), (Rect{0, 0, 198, 125}));
    // 198 + 2 = 200 and 125 + 25 = 150: the outer size is the one asked for at creation.
    EXPECT_EQ(system.GetWindowRect(top), (Rect{100, 100, 300, 250}));
}

}  // namespace
}  // namespace winsys
