#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "HostTest.h"

namespace win32test {
namespace {

using winsys::KeyEvent;
using winsys::MouseAction;
using winsys::MouseEvent;

LPARAM KeyData(bool up, bool alt, bool repeat) {
    LPARAM data = 1;
    if (alt) {
        data |= static_cast<LPARAM>(KF_ALTDOWN) << 16;
    }
    if (repeat || up) {
        data |= static_cast<LPARAM>(KF_REPEAT) << 16;
    }
    if (up) {
        data |= static_cast<LPARAM>(KF_UP) << 16;
    }
    return data;
}

TEST_F(HostTest, KeysComeWithThePlatformsCodesAsTheyAreSent) {
    const HostWindow window = MakeMainWindow();
    struct Case {
        UINT message;
        WPARAM key;
        bool alt, repeat;
        KeyEvent expected;
    };
    const Case cases[] = {
        {WM_KEYDOWN,
         VK_LEFT,
         false,
         false,
         {window, true, static_cast<winsys::Word>(VK_LEFT), {}, false}},
        {WM_KEYDOWN,
         VK_LEFT,
         false,
         true,
         {window, true, static_cast<winsys::Word>(VK_LEFT), {}, true}},
        {WM_KEYUP,
         VK_LEFT,
         false,
         false,
         {window, false, static_cast<winsys::Word>(VK_LEFT), {}, false}},
        {WM_KEYUP,
         VK_NUMPAD8,
         false,
         false,
         {window, false, static_cast<winsys::Word>(VK_NUMPAD8), {}, false}},
        {WM_SYSKEYUP,
         VK_DOWN,
         true,
         false,
         {window, false, static_cast<winsys::Word>(VK_DOWN), {false, false, true}}},
    };
    for (const Case& c : cases) {
        PostMessageW(
            Native(window), c.message, c.key,
            KeyData(!(c.message == WM_KEYDOWN || c.message == WM_SYSKEYDOWN), c.alt, c.repeat));
        const auto key = Next<KeyEvent>();
        ASSERT_TRUE(key);
        EXPECT_EQ(key->window, c.expected.window);
        EXPECT_EQ(key->down, c.expected.down);
        EXPECT_EQ(key->key, c.expected.key);
        EXPECT_EQ(key->modifiers, c.expected.modifiers);
        EXPECT_EQ(key->repeat, c.expected.repeat);
    }
}

TEST_F(HostTest, TheLeftButtonAndTheWheelComeInClientCoordinates) {
    const HostWindow window = MakeMainWindow();
    host_.ShowWindow(window, winsys::ShowState::Normal);
    PostMessageW(Native(window), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7));
    auto mouse = Next<MouseEvent>();
    ASSERT_TRUE(mouse);
    EXPECT_EQ(mouse->action, MouseAction::Press);
    EXPECT_EQ(mouse->position, (winsys::Point{5, 7}));

    POINT origin{0, 0};
    ClientToScreen(Native(window), &origin);
    PostMessageW(Native(window), WM_MOUSEWHEEL,
                 MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-2 * WHEEL_DELTA)),
                 MAKELPARAM(origin.x + 30, origin.y + 40));
    mouse = Next<MouseEvent>();
    ASSERT_TRUE(mouse);
    EXPECT_EQ(mouse->action, MouseAction::Wheel);
    EXPECT_EQ(mouse->position, (winsys::Point{30, 40}));
    EXPECT_EQ(mouse->wheel, -2);
    EXPECT_TRUE(mouse->shift);
}

TEST_F(HostTest, ActivationIsReported) {
    const HostWindow window = MakeMainWindow();
    host_.ShowWindow(window, winsys::ShowState::Normal);
    const auto activate = Next<winsys::ActivateEvent>();
    ASSERT_TRUE(activate);
    EXPECT_EQ(activate->window, window);
    EXPECT_TRUE(activate->active);
}

// The close box and the window menu send SC_CLOSE; Alt+F4 becomes SC_CLOSE in the platform's
// own handling of the key. None of them closes the window: the window system decides.
TEST_F(HostTest, TheCloseBoxAndAltF4AskToClose) {
    const HostWindow window = MakeMainWindow();
    host_.ShowWindow(window, winsys::ShowState::Normal);
    PostMessageW(Native(window), WM_SYSCOMMAND, SC_CLOSE, 0);
    auto close = Next<winsys::CloseEvent>();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->window, window);
    EXPECT_TRUE(IsWindow(Native(window)));

    PostMessageW(Native(window), WM_SYSKEYDOWN, VK_F4, KeyData(false, true, false));
    close = Next<winsys::CloseEvent>();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->window, window);
}

// The platform asks from another program, which waits for the answer; once it has heard yes, it
// would end a program that came back from WM_ENDSESSION. The host hears no more from others, so
// that the program ends on its own.
TEST_F(HostTest, TheEndOfTheSessionIsAgreedToAndTheProgramEndsOnItsOwn) {
    const HostWindow window = MakeMainWindow();
    const ::HWND hwnd = Native(window);
    DWORD_PTR answer = 0;
    std::atomic<bool> asked = false;
    std::thread session([&] {
        SendMessageTimeoutW(hwnd, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer);
        asked = true;
    });
    bool ended = false;
    const winsys::Millis deadline = host_.Now() + 10000;
    while (!(ended && asked) && host_.Now() < deadline) {
        host_.Wait(host_.Now() + 10);
        for (const HostEvent& event : Events()) {
            ended = ended || std::holds_alternative<winsys::EndSessionEvent>(event);
        }
    }
    session.join();
    EXPECT_TRUE(ended);
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));

    std::atomic<bool> told = false;
    LRESULT sent = 0;
    std::thread end([&] {
        sent = SendMessageTimeoutW(hwnd, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 500, nullptr);
        told = true;
    });
    while (!told) {
        host_.Wait(host_.Now() + 10);
        Events();
    }
    end.join();
    EXPECT_EQ(sent, 0) << "the host took WM_ENDSESSION";
}

// Timed by the test's own clock from the moment the key is sent: a wait that polls, or that goes
// by a clock of the wrong pace, fails; a second is far longer than a busy machine takes.
TEST_F(HostTest, TheWaitEndsWhenInputComes) {
    using Clock = std::chrono::steady_clock;
    const HostWindow window = MakeMainWindow();
    std::atomic<Clock::rep> sent = 0;
    std::thread typist([hwnd = Native(window), &sent] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // while the host waits
        sent = Clock::now().time_since_epoch().count();
        PostMessageW(hwnd, WM_KEYUP, VK_UP, KeyData(true, false, false));
    });
    host_.Wait(host_.Now() + 20000);
    const auto returned = Clock::now();
    typist.join();
    EXPECT_LT(returned - Clock::time_point(Clock::duration(sent)), std::chrono::seconds(1))
        << "the key did not end the wait";
    const auto key = Next<KeyEvent>();
    ASSERT_TRUE(key);
    EXPECT_EQ(key->key, static_cast<winsys::Word>(VK_UP));
}

// A box of the platform's, modal, with the caption and text asked for; the call returns once the
// user has closed it.
TEST_F(HostTest, AMessageBoxShowsUntilTheUserClosesIt) {
    const HostWindow window = MakeMainWindow();
    host_.ShowWindow(window, winsys::ShowState::Normal);
    std::wstring text;
    std::thread user([&text] {
        if (const ::HWND box = FindBox(L"snake")) {
            text = BoxText(box);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    });
    host_.MessageBox("snake", "Der Zeitgeber ging nicht – nochmal?", winsys::MessageIcon::Error,
                     [] { return std::optional<winsys::Millis>(); });
    user.join();
    EXPECT_EQ(text, L"Der Zeitgeber ging nicht – nochmal?");
}

// The platform's box runs its own loop; the window system goes on from it, at the times it asks
// for, until the box is closed.
TEST_F(HostTest, TheBoxsOwnLoopLetsTheWindowSystemGoOnWhileItIsUp) {
    const HostWindow window = MakeMainWindow();
    host_.ShowWindow(window, winsys::ShowState::Normal);
    std::atomic<int> turns = 0;
    const winsys::Host::WhileBoxIsUp whileUp = [&]() -> std::optional<winsys::Millis> {
        ++turns;
        return host_.Now() + 20;
    };
    std::thread user([&turns] {
        PostMessageW(FindBox(L"snake", {}, [&turns] { return turns >= 5; }), WM_COMMAND, IDOK, 0);
    });
    host_.MessageBox("snake", "Out of system resources", winsys::MessageIcon::Error, whileUp);
    user.join();
    const int turnsWhileUp = turns;
    EXPECT_GE(turnsWhileUp, 5);
    // Once the box is closed, its loop is no more.
    host_.Wait(host_.Now() + 100);
    Events();
    EXPECT_EQ(turns, turnsWhileUp);
}

// The 32-bit build's exceptions cannot unwind through the platform's frames: what the window
// system throws from inside the box's loop comes out of the call that showed the box, once the
// user has closed it, and the box does not call the window system again meanwhile.
TEST_F(HostTest, WhatThrowsWhileTheBoxIsUpIsThrownOnceTheBoxIsClosed) {
    const HostWindow window = MakeMainWindow();
    host_.ShowWindow(window, winsys::ShowState::Normal);
    std::atomic<int> turns = 0;
    const winsys::Host::WhileBoxIsUp throwing = [&]() -> std::optional<winsys::Millis> {
        ++turns;
        throw std::runtime_error("the tick failed");
    };
    std::thread user([&turns] {
        const ::HWND box = FindBox(L"snake", {}, [&turns] { return turns >= 1; });
        Sleep(200);  // time for the box to call again, if it did
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    std::string thrown;
    try {
        host_.MessageBox("snake", "Out of system resources", winsys::MessageIcon::Error, throwing);
    } catch (const std::runtime_error& error) {
        thrown = error.what();
    }
    user.join();
    EXPECT_EQ(thrown, "the tick failed");
    EXPECT_EQ(turns, 1);

    // The next box goes on as ever.
    turns = 0;
    const winsys::Host::WhileBoxIsUp counting = [&]() -> std::optional<winsys::Millis> {
        ++turns;
        return host_.Now() + 20;
    };
    std::thread again([&turns] {
        PostMessageW(FindBox(L"snake", L"Try again", [&turns] { return turns >= 3; }), WM_COMMAND,
                     IDOK, 0);
    });
    host_.MessageBox("snake", "Try again", winsys::MessageIcon::Error, counting);
    again.join();
    EXPECT_GE(turns, 3);
}

// Close on the task-bar button's menu is WM_SYSCOMMAND with SC_CLOSE to the application's window.
TEST_F(HostTest, CloseOnTheTaskBarButtonClosesTheWindowLastActive) {
    const HostWindow main = MakeMainWindow();
    const HostWindow second = Make({kMainWindow, "Score", "snake"});
    host_.ShowWindow(main, winsys::ShowState::Normal);
    host_.ShowWindow(second, winsys::ShowState::Normal);
    ASSERT_EQ(GetActiveWindow(), Native(second));
    PostMessageW(Application(), WM_SYSCOMMAND, SC_CLOSE, 0);
    const auto close = Next<winsys::CloseEvent>();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->window, second);
}

// A game started minimised never had an active window: the close goes to the main window, the
// first one made.
TEST_F(HostTest, CloseOnTheTaskBarButtonClosesTheMainWindowWhenNoneWasEverActive) {
    const HostWindow main = MakeMainWindow();
    Make({kMainWindow, "Score", "snake"});
    host_.ShowWindow(main, winsys::ShowState::Minimized);
    PostMessageW(Application(), WM_SYSCOMMAND, SC_CLOSE, 0);
    const auto close = Next<winsys::CloseEvent>();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->window, main);
}

// The platform's handling of activation gives the window the keyboard focus. Wine's activation
// sets the focus itself, so only WM_ACTIVATE sent while another window has it shows who does.
TEST_F(HostTest, ActivationGivesTheWindowTheKeyboardFocus) {
    const HostWindow window = MakeMainWindow();
    const HostWindow other = Make({kMainWindow, "Score", "snake"});
    host_.ShowWindow(window, winsys::ShowState::Normal);
    host_.ShowWindow(other, winsys::ShowState::Normal);
    SetFocus(Native(other));
    ASSERT_EQ(GetFocus(), Native(other));
    SendMessageW(Native(window), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(GetFocus(), Native(window));
}

}  // namespace
}  // namespace win32test
