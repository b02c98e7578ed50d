// The framework on the Win32 host, where the platform's own loops and colours come in.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <utility>

#include "snake/vcl/Application.h"
#include "snake/vcl/Exception.h"
#include "snake/vcl/Form.h"
#include "snake/vcl/Timer.h"
#include "snake/winsys/WindowSystem.h"
#include "support/vcl/FreshApplication.h"

// After the window system's headers: the platform's macros would rename their names.
#include "HostTest.h"

namespace win32test {
namespace {

class Win32Application : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetApplicationAndHost();
        winsys::InstallWin32Host();
        vcl::Application->SetTitle("snake");
    }
    void TearDown() override { testing_support::ResetApplicationAndHost(); }

    // Runs the application's loop until `done`, ten seconds at most.
    template <class Done>
    bool RunUntil(Done done) {
        const DWORD deadline = GetTickCount() + 10000;
        while (!done() && GetTickCount() < deadline) {
            vcl::Application->ProcessMessages();
            Sleep(5);
        }
        return done();
    }
};

// A tick of the 32-bit build that throws while an error box is up: the box's own loop runs it,
// inside the platform's frames, which its exception cannot pass.
TEST_F(Win32Application, ATickThatThrowsWhileABoxIsUpIsReportedAndTheGameGoesOn) {
    const std::unique_ptr<vcl::TForm> form(vcl::CreateForm<vcl::TForm>(nullptr));
    form->Show();
    struct Ticks {
        std::atomic<int> count = 0;
        std::atomic<bool> boxUp = true;  // only then does a tick throw, once
        bool thrown = false;
    } ticks;
    vcl::TTimer timer(nullptr);
    timer.SetInterval(50);
    timer.SetOnTimer([state = &ticks](vcl::TObject*) {
        if (++state->count >= 3 && state->boxUp && !std::exchange(state->thrown, true)) {
            throw vcl::EOutOfResources("the third tick failed");
        }
    });
    std::atomic<bool> reported = false;
    std::atomic<int> ticksWhileBothWereUp = 0;
    std::thread user([&] {
        const ::HWND report = FindBox(L"snake", L"the third tick failed");
        if (report != nullptr) {
            reported = true;
            const int then = ticks.count;
            FindBox(L"snake", L"the third tick failed", [&] { return ticks.count >= then + 5; });
            ticksWhileBothWereUp = ticks.count - then;
            PostMessageW(report, WM_COMMAND, IDOK, 0);
        }
        ticks.boxUp = false;
        PostMessageW(
            FindBox(L"snake", L"Out of system resources", [report] { return !IsWindow(report); }),
            WM_COMMAND, IDOK, 0);
    });
    vcl::Application->ShowException(vcl::EOutOfResources("Out of system resources"));
    user.join();
    EXPECT_TRUE(reported);
    EXPECT_GE(ticksWhileBothWereUp, 5);
    const int closed = ticks.count;
    EXPECT_TRUE(RunUntil([&] { return ticks.count >= closed + 3; })) << "the ticks stopped";
}

// The form's background is the system's button face, as the user has set it, painted again when
// the user changes it.
TEST_F(Win32Application, TheFormIsPaintedInTheUsersButtonFaceAndAgainWhenItChanges) {
    const std::unique_ptr<vcl::TForm> form(vcl::CreateForm<vcl::TForm>(nullptr));
    form->SetCaption("Colours");
    form->SetBounds(kMainWindow.Left, kMainWindow.Top, kMainWindow.Width(), kMainWindow.Height());
    form->Show();
    const ::HWND hwnd = FindWindowW(L"snake.Window", L"Colours");
    ASSERT_NE(hwnd, nullptr);
    RECT client{};
    GetClientRect(hwnd, &client);
    auto shows = [&](winsys::Pixel colour) {
        return RunUntil([&] {
            const auto pixels = ClientPixels(hwnd, client.right, client.bottom);
            return std::all_of(pixels.begin(), pixels.end(),
                               [colour](std::uint32_t pixel) { return pixel == colour; });
        });
    };
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_TRUE(shows(static_cast<winsys::Pixel>(GetRValue(face)) << 16 |
                      static_cast<winsys::Pixel>(GetGValue(face)) << 8 | GetBValue(face)));
    const ButtonFace changed(RGB(0x20, 0x40, 0x80));
    EXPECT_TRUE(shows(0x204080)) << "the form was not painted again in the new colour";
}

}  // namespace
}  // namespace win32test
