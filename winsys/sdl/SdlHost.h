#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "snake/winsys/Export.h"
#include "snake/winsys/Host.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace winsys {

class KeyCodes;

// The host on the real screen, through SDL2 (X11 first). One at a time per process, used from
// the thread that made it. Construction throws SdlError when no screen can be reached.
//
// Keys come as the window system numbers them; the key-ups that SDL makes up for keys still
// held when a window loses the keyboard, and the presses it makes up when one gains it, are not
// passed on. Only the left mouse button is reported.
class SNAKE_EXPORT SdlHost final : public Host {
public:
    // How long a new window waits for the window manager to tell how wide its frame will be.
    // The answer takes a few milliseconds, longer on a busy machine; only a window manager that
    // says it answers and then does not costs the whole wait.
    static constexpr std::chrono::milliseconds kFramePatience{1000};

    // With no patience for the frame, a new window does not ask for it. Either way, extents
    // that the window manager tells later, or changes, make the host size the client again, so
    // that the frame has the outer size asked for, unless the window was resized or maximised
    // since.
    explicit SdlHost(std::chrono::milliseconds framePatience = kFramePatience);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    Millis Now() const override;
    void Wait(std::optional<Millis> until) override;
    std::optional<HostEvent> NextEvent() override;

    HostWindow CreateWindow(const HostWindowParams& params) override;
    void ShowWindow(HostWindow window, ShowState state) override;
    void SetWindowBounds(HostWindow window, Rect outer) override;
    void SetCaption(HostWindow window, std::string_view caption) override;
    Margins FrameExtents(HostWindow window) const override;
    void Present(HostWindow window, const Surface& surface, Rect dirty) override;
    void DestroyWindow(HostWindow window) override;

    void MessageBox(std::string_view caption, std::string_view text, MessageIcon icon) override;

private:
    struct Window {
        SDL_Window* sdl = nullptr;
        Rect outer;                          // the outer bounds last asked for
        Margins frameGuess;                  // the frame the client was last sized for
        const SDL_Surface* shown = nullptr;  // the window surface that the last present filled
        Size client;                         // last size and state reported or set
        ShowState state = ShowState::Hidden;
    };

    // What the last window-system event that SDL passed through was, so that key events SDL
    // makes up itself can be told from those the keyboard sent.
    enum class RawKey { None, Press, Release };

    // How long the events read from the screen count as news: within that, asking for events
    // again takes those SDL has queued and does not read the connection.
    static constexpr Millis kReadEvery = 2;

    // Takes the next event SDL has queued already, without reading the connection.
    static bool TakeQueued(SDL_Event& event);
    Window& Find(HostWindow window);
    const Window& Find(HostWindow window) const;
    void Translate(const SDL_Event& event);
    void TranslateWindowEvent(const SDL_Event& event);
    void ReportSize(HostWindow handle, Window& window);
    void FitFrame(HostWindow handle, Window& window);

    std::chrono::milliseconds framePatience_;
    std::map<HostWindow, Window> windows_;
    std::deque<HostEvent> pending_;
    std::unique_ptr<KeyCodes> keys_;
    Millis readAt_ = 0;  // when the connection was last read, or found quiet after a sleep
    RawKey rawKey_ = RawKey::None;
    bool filterMadeUpKeys_ = false;  // only on X11, where the raw events can be seen
    std::uint16_t keyMod_ = 0;       // the modifiers as of the last key event
};

class WindowSystem;

// Puts the process's windows on the real screen: the one call a program makes, before it makes
// any window, to have the window system run on an SdlHost. A program that makes no such call
// runs on a headless host, in memory. Throws SdlError when no screen can be reached.
SNAKE_EXPORT WindowSystem& InstallSdlHost();

}  // namespace winsys
