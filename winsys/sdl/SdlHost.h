#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "snake/winsys/Export.h"
#include "snake/winsys/Host.h"

namespace winsys {

// How an SdlHost starts. Installing a host starts SDL and changes nothing else in the process:
// what a program wants beyond that, it turns on here by name. The host puts back what it changed
// when it goes.
struct SdlOptions {
    // How long a new window waits for the window manager to tell how wide its frame will be.
    // The answer takes a few milliseconds, longer on a busy machine; only a window manager that
    // says it answers and then does not costs the whole wait. With none, a new window does not
    // ask. Either way, extents that the window manager tells later, or changes, make the host
    // size the client again, so that the frame has the outer size asked for, unless the window
    // was resized or maximised since.
    std::chrono::milliseconds framePatience{1000};

    // On Wayland every window carries `appId` as its app ID, by which the desktop finds the
    // program's desktop entry (named `appId`.desktop) for the window's name and icon. With none,
    // SDL names the executable.
    std::string appId{};

    // SIGTERM, SIGHUP and SIGINT end the session (EndSessionEvent), as at log-off, while the host
    // lives: it takes them with a handler and a thread of its own, and takes down a message box
    // it shows when one comes. A signal the program was started with ignored stays ignored.
    bool signalsEndTheSession = false;

    // Losing the X server ends the program at once, with one line on stderr and exit code 1, and
    // SIGPIPE is ignored meanwhile.
    bool lostDisplayEndsTheProgram = false;

    // SDL starts without D-Bus. With no session bus named, libdbus would start one of its own
    // that outlives the program; with one, connecting costs start-up time. Only SDL is kept away:
    // the environment is changed while SDL starts, and put back.
    bool keepAwayFromDBus = false;

    // On X11 the input method reads no table of compose sequences, which takes start-up time and
    // memory and serves only a program that reads text. As above, only while SDL starts.
    bool skipComposeTable = false;
};

// The host on the real screen, through SDL2: X11 (Xwayland included) where a display is named,
// else Wayland, or the drivers SDL_VIDEODRIVER names. One at a time per process, used from the
// thread that made it. Construction throws HostError when no screen can be reached. On Wayland
// nothing of Xlib is called, and the compositor places the window where it likes.
//
// The window system paints straight into SDL's window surface where its pixels are laid out as
// the window system's (a true-colour X display); elsewhere, as on an X display of depth 16, into
// a buffer of the host's, converted as it is presented. Keys come as the window system numbers
// them; the key-ups that SDL makes up for keys still held when a window loses the keyboard are
// not passed on. Only the left mouse button is reported.
class SNAKE_EXPORT SdlHost final : public Host {
public:
    explicit SdlHost(const SdlOptions& options = {});
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    Millis Now() const override;
    std::string ExecutablePath() const override;  // through /proc
    void Wait(std::optional<Millis> until) override;
    std::optional<HostEvent> NextEvent() override;

    HostWindow CreateWindow(const HostWindowParams& params) override;
    void ShowWindow(HostWindow window, ShowState state) override;
    void SetWindowBounds(HostWindow window, Rect outer) override;
    void SetCaption(HostWindow window, std::string_view caption) override;
    Margins FrameExtents(HostWindow window) const override;
    // SDL's window surface, or the host's buffer beside it; new after the window's size changed.
    LentPixels Pixels(HostWindow window) override;
    // SDL_UpdateWindowSurfaceRects, which waits for the X server to have read the pixels.
    void Present(HostWindow window, Rect dirty) override;
    void DestroyWindow(HostWindow window) override;

    // SDL's simple box, which stops the program while it is up; without one (no fonts on X11),
    // the message goes to stderr.
    void MessageBox(std::string_view caption, std::string_view text, MessageIcon icon,
                    const WhileBoxIsUp& whileUp) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

class WindowSystem;

// Puts the process's windows on the real screen: the one call a program makes, before it makes
// any window, to have the window system run on an SdlHost. A program that makes no such call
// runs on a headless host, in memory. A program with a desktop entry passes the entry's name,
// less ".desktop", as the app ID (see SdlOptions). Throws HostError when no screen can be reached.
SNAKE_EXPORT WindowSystem& InstallSdlHost(const SdlOptions& options = {});

}  // namespace winsys
