/*
 * Drives a system timer through a message-only window that lives as long as the component. The
 * setters all go through UpdateTimer, which stops the timer and starts it again only when every
 * condition holds. Ticks come back as WM_TIMER to WindowProc, which calls Timer.
 */
#include "snake/vcl/Timer.h"

#include "snake/vcl/Application.h"
#include "snake/vcl/Exception.h"
#include "snake/winsys/WindowSystem.h"

namespace vcl {

namespace {
constexpr std::uintptr_t kTimerId = 1;
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    winsys::WindowParams Params;
    Params.kind = winsys::WindowKind::MessageOnly;
    Params.handler = this;
    FWindowHandle = winsys::System().CreateWindow(Params);
}

TTimer::~TTimer() {
    // Clearing the flag first makes UpdateTimer only stop the timer, so the destructor cannot
    // reach its throw. The window must still exist at this point.
    FEnabled = false;
    UpdateTimer();
    winsys::System().DestroyWindow(FWindowHandle);
}

void TTimer::SetEnabled(bool Value) {
    if (Value != FEnabled) {
        FEnabled = Value;
        UpdateTimer();
    }
}

void TTimer::SetInterval(std::uint32_t Value) {
    if (Value != FInterval) {
        FInterval = Value;
        UpdateTimer();
    }
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
    FOnTimer = Value;
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    winsys::WindowSystem& System = winsys::System();
    System.KillTimer(FWindowHandle, kTimerId);
    if (FInterval != 0 && FEnabled && FOnTimer) {
        if (System.SetTimer(FWindowHandle, kTimerId, FInterval) == 0) {
            throw EOutOfResources("Not enough timers available");
        }
    }
}

// Reached by ticks only while OnTimer is bound, since UpdateTimer starts no timer without it.
void TTimer::Timer() {
    FOnTimer(this);
}

winsys::LRESULT TTimer::WindowProc(winsys::HWND hwnd, winsys::UINT message, winsys::WPARAM wParam,
                                   winsys::LPARAM lParam) {
    if (message != winsys::WM_TIMER) {
        return winsys::System().DefWindowProc(hwnd, message, wParam, lParam);
    }
    try {
        Timer();
    } catch (...) {
        // Caught here so that no exception unwinds into the window system's dispatching code.
        Application->HandleException(this);
    }
    return 0;
}

}  // namespace vcl
