#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "snake/winsys/Export.h"
#include "snake/winsys/Host.h"

namespace winsys {

// The host on the Windows desktop, through the Win32 API. One per process, used from the thread
// that made it.
//
// Every top-level window is a real window at the outer bounds asked for, owned by one hidden
// application window that carries the task-bar button: its text is the windows' `title`, and
// the windows' own title bars show their captions. Minimising a window minimises the
// application to that button. The first window shown takes the show command the process was
// started with, as the platform's programs do: maximised, or the application minimised.
//
// The wait is MsgWaitForMultipleObjectsEx, until input or the time asked for. Keys come with the
// platform's virtual-key codes, as the platform sends them. Once the session is asked to end
// (WM_QUERYENDSESSION), the host answers yes and takes no further message from the platform
// while the program has something due: the platform ends a process that comes back from
// WM_ENDSESSION where it stands, and the program is to end as after a close instead, on its own.
class SNAKE_EXPORT Win32Host final : public Host {
public:
    Win32Host();  // throws std::runtime_error when the platform refuses the window classes
    ~Win32Host() override;
    Win32Host(const Win32Host&) = delete;
    Win32Host& operator=(const Win32Host&) = delete;

    Millis Now() const override;
    std::string ExecutablePath() const override;
    void Wait(std::optional<Millis> until) override;
    std::optional<HostEvent> NextEvent() override;
    // The user's colours, asked of the platform on each call; a change of them is an event.
    Pixel SysColor(std::int32_t index) const override;

    // Throws std::runtime_error when the platform makes no window, as without a display.
    HostWindow CreateWindow(const HostWindowParams& params) override;
    void ShowWindow(HostWindow window, ShowState state) override;
    void SetWindowBounds(HostWindow window, Rect outer) override;
    void SetCaption(HostWindow window, std::string_view caption) override;
    Margins FrameExtents(HostWindow window) const override;
    // A buffer of the host's, made anew at the ask after the client size changed.
    LentPixels Pixels(HostWindow window) override;
    void Present(HostWindow window, Rect dirty) override;
    void DestroyWindow(HostWindow window) override;

    // MessageBoxW, whose own loop calls `whileUp` through a timer of the application window.
    void MessageBox(std::string_view caption, std::string_view text, MessageIcon icon,
                    const WhileBoxIsUp& whileUp) override;

    // The platform's handle of a window, for the host's own tests.
    void* NativeHandle(HostWindow window) const;
    void* ApplicationHandle() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

class WindowSystem;

// Puts the process's windows on the Windows desktop: the one call a program makes, before it
// makes any window, to have the window system run on a Win32Host.
SNAKE_EXPORT WindowSystem& InstallWin32Host();

}  // namespace winsys
