#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "snake/winsys/Export.h"
#include "snake/winsys/Geometry.h"
#include "snake/winsys/Surface.h"
#include "snake/winsys/VirtualKeys.h"

namespace winsys {

// The one interface between the window system and the world outside the process: a clock,
// a wait, top-level windows, their pixels, input and a modal message box.

enum class HostWindow : std::uint32_t { None = 0 };

enum class ShowState : std::uint8_t { Hidden, Normal, Maximized, Minimized };

enum class MessageIcon : std::uint8_t { Error, Warning, Information };

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

// A top-level window: where its frame goes and what it shows.
struct HostWindowParams {
    Rect bounds;                    // screen position and size of the frame's outer edge
    std::string caption;            // title-bar text
    std::string title;              // what the task bar shows: icon name and window class
    const Surface* icon = nullptr;  // 0x00RRGGBB pixels; black pixels of the icon are opaque
    bool sizeable = true;
    bool minimizeBox = true;
    bool maximizeBox = true;
};

struct KeyEvent {
    HostWindow window{};
    bool down = false;
    Word key = 0;  // virtual-key code
    Modifiers modifiers;
    bool repeat = false;
};

enum class MouseAction : std::uint8_t { Press, Release, Move, Wheel };

struct MouseEvent {
    HostWindow window{};
    MouseAction action = MouseAction::Move;
    Point position;          // in client coordinates
    std::int32_t wheel = 0;  // notches, positive away from the user
    bool shift = false;      // a wheel with Shift scrolls sideways
};

// The window became the active one (it has the keyboard) or stopped being it.
struct ActivateEvent {
    HostWindow window{};
    bool active = false;
};

// The user asked to close the window: close box, window menu, Alt+F4, task bar.
struct CloseEvent {
    HostWindow window{};
};

// The user or the window manager changed the client size or the show state.
struct ResizeEvent {
    HostWindow window{};
    Size client;
    ShowState state = ShowState::Normal;
};

// Part of the window's pixels were lost and must be presented again.
struct ExposeEvent {
    HostWindow window{};
};

// The session ends: the user logs off or the system shuts down, and the program is asked to
// end with it. For every window of the program at once.
struct EndSessionEvent {};

using HostEvent = std::variant<KeyEvent, MouseEvent, ActivateEvent, CloseEvent, ResizeEvent,
                               ExposeEvent, EndSessionEvent>;

class SNAKE_EXPORT Host {
public:
    virtual ~Host() = default;

    virtual Millis Now() const = 0;  // monotonic
    // The program's executable file, which the application's default title is made from; empty
    // where the host cannot tell.
    virtual std::string ExecutablePath() const { return {}; }
    // Returns when input is pending or `until` has passed; with no `until`, only for input.
    virtual void Wait(std::optional<Millis> until) = 0;
    virtual std::optional<HostEvent> NextEvent() = 0;

    // Created hidden, with its frame's outer edge at the params's bounds.
    virtual HostWindow CreateWindow(const HostWindowParams& params) = 0;
    virtual void ShowWindow(HostWindow window, ShowState state) = 0;
    virtual void SetWindowBounds(HostWindow window, Rect outer) = 0;
    virtual void SetCaption(HostWindow window, std::string_view caption) = 0;  // UTF-8
    virtual Margins FrameExtents(HostWindow window) const = 0;
    // `surface` is the client area. Nothing outside `dirty` changed since the last present;
    // inside it everything was painted again, and much may be as it was.
    virtual void Present(HostWindow window, const Surface& surface, Rect dirty) = 0;
    virtual void DestroyWindow(HostWindow window) = 0;

    // Modal: returns when the user has closed the box.
    virtual void MessageBox(std::string_view caption, std::string_view text, MessageIcon icon) = 0;

    // What the window system does while its message box is up: handles what is pending, without
    // waiting, and tells when it has something due next.
    using WhileBoxIsUp = std::function<std::optional<Millis>()>;
    // A box whose own message loop keeps the program's windows going, as the platform's boxes
    // do: the host calls `whileUp` from that loop once input for the windows came and at the
    // time it last told, so that they go on ticking and painting. A host whose boxes stop the
    // program while they are up shows the plain box.
    virtual void MessageBoxWithLoop(std::string_view caption, std::string_view text,
                                    MessageIcon icon, const WhileBoxIsUp& whileUp) {
        (void)whileUp;
        MessageBox(caption, text, icon);
    }
};

}  // namespace winsys
