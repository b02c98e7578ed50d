#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "snake/winsys/win32/Win32Host.h"

// After the window system's headers: the platform's macros would rename their names.
#include <windows.h>
#undef CreateWindow
#undef MessageBox

namespace win32test {

using winsys::HostEvent;
using winsys::HostWindow;

// Where the main window opens, as the program asks for it.
inline constexpr winsys::Rect kMainWindow{192, 107, 192 + 509, 107 + 385};

// A Win32 host of the test's own, and what it reports.
class HostTest : public ::testing::Test {
protected:
    HostWindow Make(const winsys::HostWindowParams& params);
    HostWindow MakeMainWindow() { return Make({kMainWindow, "Form1", "snake"}); }
    ::HWND Native(HostWindow window) const {
        return static_cast<::HWND>(host_.NativeHandle(window));
    }
    ::HWND Application() const { return static_cast<::HWND>(host_.ApplicationHandle()); }

    // Every event the host has now, taking what the platform has queued.
    std::vector<HostEvent> Events();
    // Waits, a bounded time, for an event of type T, and returns it; the others are dropped.
    template <class T>
    std::optional<T> Next();

    winsys::Win32Host host_;
};

template <class T>
std::optional<T> HostTest::Next() {
    const winsys::Millis deadline = host_.Now() + 10000;
    while (host_.Now() < deadline) {
        while (const auto event = host_.NextEvent()) {
            if (const auto* wanted = std::get_if<T>(&*event)) {
                return *wanted;
            }
        }
        host_.Wait(deadline);
    }
    return std::nullopt;
}

std::wstring TextOf(::HWND hwnd);

// For a thread of the test's that plays the user: the platform's message box with `caption`,
// showing `text` unless that is empty, once it is up and `ready` says so; nullptr when ten
// seconds have passed without.
::HWND FindBox(const std::wstring& caption, const std::wstring& text = {},
               const std::function<bool()>& ready = {});
std::wstring BoxText(::HWND box);

// The system's button face set for the prefix for as long as it lives, and the one before put
// back after.
class ButtonFace {
public:
    explicit ButtonFace(COLORREF face);
    ~ButtonFace();
    ButtonFace(const ButtonFace&) = delete;
    ButtonFace& operator=(const ButtonFace&) = delete;

private:
    COLORREF before_;
};

// 32-bit pixels, the top row first, as the tests read them.
BITMAPINFO TopRowFirst(int width, int height);

// The client area's pixels as the screen shows them, as 0x00RRGGBB.
std::vector<std::uint32_t> ClientPixels(::HWND hwnd, int width, int height);

}  // namespace win32test
