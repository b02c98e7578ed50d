/*
 * Plays the user and the window manager against a window that the host has opened, and checks the
 * events the host reports for it. A test opens its window, provokes something through x_ and then
 * waits for the matching event. Open returns two handles for the same window: events are compared
 * with the first, while requests through x_ take the client. The order of steps matters, since an
 * event is expected to follow from the request just before it.
 */
#include <functional>
#include <string>
#include <vector>

#include "HostTest.h"

namespace sdltest {
namespace {

using namespace winsys;

TEST_F(ManagedHostTest, CloseRequestsArriveAndCloseNothing) {
    struct Case {
        const char* how;
        std::function<void(XDisplay&, XWindow)> request;
    };
    // Both cases run on one window, so the second also needs the first to have left it open.
    const std::vector<Case> cases = {
        {"task bar", [](XDisplay& x, XWindow client) { x.RequestClose(client); }},
        {"Alt+F4",
         [](XDisplay& x, XWindow) {
             // Alt is held around the tap of F4 and let go afterwards, so that it does not colour
             // later keys.
             x.Key("Alt_L", true);
             x.Tap("F4");
             x.Key("Alt_L", false);
         }},
    };
    const auto [window, client] = Open("Close me");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Alt+F4 carries no window of its own: it goes to whichever one is active.
        x_.Activate(client);
        c.request(x_, client);
        const auto close = WaitFor<CloseEvent>();
        ASSERT_TRUE(close.has_value());
        EXPECT_EQ(close->window, window);
        // Leaves time for a late closing to show; checked at once, the window could still be there
        // by chance.
        PumpFor(200ms);
        EXPECT_TRUE(x_.IsShown(client)) << "closing is the window system's decision";
    }
}

TEST_F(ManagedHostTest, ActivationFollowsTheKeyboard) {
    const auto [window, client] = Open("Mine");
    const XWindow other = x_.CreateWindow({700, 600, 900, 700}, "Theirs", false);
    // Mapping the other window is what takes the activation away; nothing is done to the first
    // one.
    x_.Map(other);
    const auto lost = WaitFor<ActivateEvent>();
    ASSERT_TRUE(lost.has_value());
    EXPECT_EQ(lost->window, window);
    EXPECT_FALSE(lost->active);

    x_.Activate(client);
    const auto gained = WaitFor<ActivateEvent>();
    ASSERT_TRUE(gained.has_value());
    EXPECT_EQ(gained->window, window);
    EXPECT_TRUE(gained->active);
}

// What the user does to the window through the window manager comes back as the new client
// size and state.
TEST_F(ManagedHostTest, UserResizeMaximiseMinimiseAndRestoreAreReported) {
    const Opened opened = Open("Sizes");
    const XWindow client = opened.client;
    const Rect normal = x_.Bounds(client);
    const auto resized = [](Size size) { return size == Size{420, 310}; };
    // The maximised size depends on the screen and the frame, so it only has to be wider than the
    // window was at the start.
    const auto maximized = [&](Size size) { return size.width > normal.Width(); };

    x_.Resize(client, 420, 310);
    EXPECT_TRUE(SettlesAt(opened, ShowState::Normal, resized));

    x_.SetMaximized(client, true);
    EXPECT_TRUE(SettlesAt(opened, ShowState::Maximized, maximized));

    x_.Iconify(client);
    // No size is asked for while the window is minimised, only the state.
    EXPECT_TRUE(SettlesAt(opened, ShowState::Minimized, {}));

    x_.Activate(client);  // as a click on the task bar button does
    // Restoring leads back to the maximised state it was minimised from. Only the step after this
    // returns to 420 x 310, the size set before maximising.
    EXPECT_TRUE(SettlesAt(opened, ShowState::Maximized, maximized));

    x_.SetMaximized(client, false);
    EXPECT_TRUE(SettlesAt(opened, ShowState::Normal, resized));
}

TEST_F(ManagedHostTest, MouseArrivesInClientCoordinates) {
    // The pointer comes from outside the window: one that an earlier test left where the window
    // opens would make moves of its own, and a move to where it already is would make none.
    x_.MoveMouse(0, 0);
    const auto [window, client] = Open("Mouse");
    const Rect onScreen = x_.Bounds(client);
    x_.MoveMouse(onScreen.Left + 30, onScreen.Top + 40);
    // Waits for the one position that matters and lets other moves pass: the window's corner on
    // the screen plus (30, 40) must arrive as (30, 40).
    const auto moved = WaitFor<MouseEvent>([](const MouseEvent& e) {
        return e.action == MouseAction::Move && e.position == Point{30, 40};
    });
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->window, window);

    x_.Button(1, true);
    x_.Button(1, false);
    const auto pressed =
        WaitFor<MouseEvent>([](const MouseEvent& e) { return e.action == MouseAction::Press; });
    const auto released =
        WaitFor<MouseEvent>([](const MouseEvent& e) { return e.action == MouseAction::Release; });
    ASSERT_TRUE(pressed.has_value());
    ASSERT_TRUE(released.has_value());
    EXPECT_EQ(pressed->position, (Point{30, 40}));
    EXPECT_EQ(released->position, (Point{30, 40}));

    // Buttons 4 and 5 are the wheel turned away from and towards the user.
    struct Turn {
        const char* held;
        int button;
        int wheel;
        bool shift;
    };
    // Turning away counts as 1 and towards as -1. The third turn holds Shift, which must be
    // reported without changing the direction.
    for (const Turn turn :
         {Turn{nullptr, 4, 1, false}, Turn{nullptr, 5, -1, false}, Turn{"Shift_L", 4, 1, true}}) {
        SCOPED_TRACE(turn.button);
        if (turn.held != nullptr) {
            x_.Key(turn.held, true);
        }
        x_.Button(turn.button, true);
        x_.Button(turn.button, false);
        if (turn.held != nullptr) {
            x_.Key(turn.held, false);
        }
        const auto wheel =
            WaitFor<MouseEvent>([](const MouseEvent& e) { return e.action == MouseAction::Wheel; });
        ASSERT_TRUE(wheel.has_value());
        EXPECT_EQ(wheel->wheel, turn.wheel);
        EXPECT_EQ(wheel->shift, turn.shift);
        EXPECT_EQ(wheel->position, (Point{30, 40}));
    }

    // Other buttons are not the window system's business.
    x_.Button(3, true);
    x_.Button(3, false);
    // The key is a marker: it is sent after button 3, so once its release arrives, an event for
    // that button would already be in the log.
    x_.Tap("a");
    ASSERT_TRUE(WaitFor<KeyEvent>([](const KeyEvent& e) { return !e.down; }).has_value());
    int others = 0;
    for (const MouseEvent& mouse : Logged<MouseEvent>()) {
        if (mouse.action == MouseAction::Move) {
            EXPECT_EQ(mouse.position, (Point{30, 40}));
        } else {
            ++others;
        }
    }
    // The press and release that make up one wheel turn must count as a single event; anything
    // reported for button 3 would push the total past 5.
    EXPECT_EQ(others, 2 + 3) << "a press and a release of the left button, three wheel turns";
}

}  // namespace
}  // namespace sdltest
