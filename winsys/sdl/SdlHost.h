#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "snake/winsys/Export.h"
#include "snake/winsys/Host.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace winsys {

class EndSignals;
class KeyCodes;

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
    // SIGPIPE is ignored meanwhile. Xlib's own handler calls exit(), whose clean-up talks to the
    // lost server again: the loss is told twice, or the program hangs.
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
// thread that made it. Construction throws SdlError when no screen can be reached. On Wayland
// nothing of Xlib is called, and the compositor places the window where it likes.
//
// Keys come as the window system numbers them; the key-ups that SDL makes up for keys still
// held when a window loses the keyboard are not passed on. Only the left mouse button is
// reported.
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
    LentPixels Pixels(HostWindow window) override;
    void Present(HostWindow window, Rect dirty) override;
    void DestroyWindow(HostWindow window) override;

    void MessageBox(std::string_view caption, std::string_view text, MessageIcon icon,
                    const WhileBoxIsUp& whileUp) override;

private:
    struct Window {
        SDL_Window* sdl = nullptr;
        Rect outer;                          // the outer bounds last asked for
        Margins frameGuess;                  // the frame the client was last sized for
        const SDL_Surface* shown = nullptr;  // the window surface that the last present filled
        Size client;                         // last size and state reported or set
        ShowState state = ShowState::Hidden;
        // The last sizes asked for since the window got one that was not asked for.
        std::vector<Size> asked;
        Surface picture;  // lent to the window system
    };

    // How many of the sizes it asked for the host takes for no news.
    static constexpr std::size_t kAskedSizes = 4;

    // The most pixels a present sends without waiting for the X server: as many as the
    // connection takes at once, so that sending them never waits either.
    static constexpr std::size_t kUnansweredPixels = 16 * 1024;

    // Starts SDL on the first driver that reaches a screen; throws SdlError when none does.
    void OpenScreen(const SdlOptions& options);
    Window& Find(HostWindow window);
    const Window& Find(HostWindow window) const;
    void Translate(const SDL_Event& event);
    void TranslateWindowEvent(const SDL_Event& event);
    void SizeClient(Window& window, Size client);
    void ReportSize(HostWindow handle, Window& window);
    void FitFrame(HostWindow handle, Window& window);

    SdlOptions options_;
    std::map<HostWindow, Window> windows_;
    std::deque<HostEvent> pending_;
    std::unique_ptr<KeyCodes> keys_;
    std::uint32_t endSessionEvent_ = 0;  // the SDL event type a signal is pushed as
    std::unique_ptr<EndSignals> signals_;
    bool onX11_ = false;        // Xlib is called only then
    std::uint16_t keyMod_ = 0;  // the modifiers as of the last key event
};

class WindowSystem;

// Puts the process's windows on the real screen: the one call a program makes, before it makes
// any window, to have the window system run on an SdlHost. A program that makes no such call
// runs on a headless host, in memory. A program with a desktop entry passes the entry's name,
// less ".desktop", as the app ID (see SdlOptions). Throws SdlError when no screen can be reached.
SNAKE_EXPORT WindowSystem& InstallSdlHost(const SdlOptions& options = {});

}  // namespace winsys
