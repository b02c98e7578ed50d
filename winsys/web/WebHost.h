#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "snake/winsys/Export.h"
#include "snake/winsys/Host.h"

namespace winsys {

// The host in a browser, for a program built to WebAssembly with Emscripten and Asyncify. The
// page is the screen: a top-level window is a frame drawn by the page at its outer bounds, with
// a title bar that carries the caption, a close box and a maximise box, and its client area is a
// <canvas> that shows the presented pixels. The page's title is the windows' `title`, as a task
// bar's button would be. One host per page.
//
// The wait gives the page back to the browser until an event of the page or the time asked for;
// between the two the page runs nothing. Keys come from the whole page, to the window shown last,
// with the platform's virtual-key codes; the keypad follows NumLock. The error box is a modal
// dialog of the page whose loop keeps the program's windows going behind it.
class SNAKE_EXPORT WebHost final : public Host {
public:
    WebHost();  // throws HostError outside a page
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    Millis Now() const override;
    std::string ExecutablePath() const override;  // "snake.js"
    void Wait(std::optional<Millis> until) override;
    std::optional<HostEvent> NextEvent() override;

    HostWindow CreateWindow(const HostWindowParams& params) override;
    void ShowWindow(HostWindow window, ShowState state) override;
    void SetWindowBounds(HostWindow window, Rect outer) override;
    void SetCaption(HostWindow window, std::string_view caption) override;
    Margins FrameExtents(HostWindow window) const override;
    // A buffer of the host's, made anew at the ask after the client size changed.
    LentPixels Pixels(HostWindow window) override;
    void Present(HostWindow window, Rect dirty) override;
    void DestroyWindow(HostWindow window) override;

    void MessageBox(std::string_view caption, std::string_view text, MessageIcon icon,
                    const WhileBoxIsUp& whileUp) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

class WindowSystem;

// Puts the program's windows on the page: the one call a program makes, before it makes any
// window, to have the window system run on a WebHost.
SNAKE_EXPORT WindowSystem& InstallWebHost();

}  // namespace winsys
