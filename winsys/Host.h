#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "snake/winsys/Export.h"
#include "snake/winsys/Geometry.h"
#include "snake/winsys/HostError.h"
#include "snake/winsys/Surface.h"
#include "snake/winsys/VirtualKeys.h"

namespace winsys {

// The one interface between the window system and the world outside the process: a clock,
// a wait, top-level windows, the memory of their pixels, input and a modal message box.
//
// Every method that takes a window throws HostError::UnknownWindow for one the host does not
// have (never made, or destroyed), and HostError::Failed when the platform refuses the call.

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

// The screen lost part of the window's picture: the window system presents the whole client
// area again, as the lent memory holds it, once nothing waits to paint. A host whose platform
// may have made the lent memory stale (a new size) says so by this event too: the window
// system then asks for the memory again before it paints or presents.
struct ExposeEvent {
    HostWindow window{};
};

// The session ends: the user logs off or the system shuts down, and the program is asked to
// end with it. For every window of the program at once.
struct EndSessionEvent {};

// The user changed the system's colours: what was painted in them is painted again. For every
// window of the program at once.
struct SysColorChangeEvent {};

// Events may still come for a window after DestroyWindow, queued before it went: the host passes
// them on as they are, and the window system drops those of windows it no longer has.
using HostEvent = std::variant<KeyEvent, MouseEvent, ActivateEvent, CloseEvent, ResizeEvent,
                               ExposeEvent, EndSessionEvent, SysColorChangeEvent>;

// A top-level window's client area, in memory that the host lends: see Host::Pixels.
struct LentPixels {
    Surface surface;  // a view on the host's memory, 0x00RRGGBB, rows of exactly width x 4 bytes
    // Other memory than at the last ask, or memory whose pixels the host does not keep: it
    // holds nothing that was painted, and the window system paints everything again.
    bool replaced = false;
};

// Host::Pixels for a host that lends a buffer of its own for a client area of `size` (a
// negative side counts as 0): the buffer is made anew, black, when it has another size or when
// `replace` says so, and the lent pixels then say it was replaced. The new memory is made
// before the old goes, so that the two never share an address.
SNAKE_EXPORT LentPixels LendBuffer(Surface& buffer, Size size, bool replace = false);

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

    // The colour the system uses for a COLOR_* index, as a pixel; black for an index it does not
    // know. Where the platform has no colours of its own: a fixed, light scheme.
    virtual Pixel SysColor(std::int32_t index) const;

    // Created hidden, with its frame's outer edge at the params's bounds.
    virtual HostWindow CreateWindow(const HostWindowParams& params) = 0;
    virtual void ShowWindow(HostWindow window, ShowState state) = 0;
    virtual void SetWindowBounds(HostWindow window, Rect outer) = 0;
    virtual void SetCaption(HostWindow window, std::string_view caption) = 0;  // UTF-8
    virtual Margins FrameExtents(HostWindow window) const = 0;
    // The memory of the window's client area, which the window system paints into and the host
    // shows from. It is as large as the host holds the client area to be now, which may differ
    // from the size last told in a ResizeEvent while a resize is under way; the window system
    // paints only where both sizes agree. The host replaces or frees this memory only inside
    // this call and in DestroyWindow, never on its own while events are pumped or the program
    // waits; until the next call the window system may paint into it at any time. The window
    // system asks at the start of each round of painting (the paints up to the next present),
    // and again after a ResizeEvent, a show, SetWindowBounds or an ExposeEvent. Throws
    // HostError::Failed when the platform lends none (out of memory, or no window surface to be
    // had); the window system then paints nothing and asks again in the next round.
    virtual LentPixels Pixels(HostWindow window) = 0;
    // Shows `dirty` of the memory lent last, which lies inside it. Nothing outside `dirty`
    // changed since the last present; inside it everything was painted again, and much may be
    // as it was. A host whose platform can no longer show that memory (it made it stale while
    // events were pumped) shows nothing and queues an ExposeEvent.
    virtual void Present(HostWindow window, Rect dirty) = 0;
    virtual void DestroyWindow(HostWindow window) = 0;

    // What the window system does while its message box is up: handles what is pending, without
    // waiting, and tells when it has something due next.
    using WhileBoxIsUp = std::function<std::optional<Millis>()>;
    // Modal: returns when the user has closed the box. A host whose platform's boxes run a
    // message loop of their own keeps the program's windows going from it: it calls `whileUp`
    // once input for the windows came and at the time `whileUp` last told, so that they go on
    // ticking and painting. A host whose boxes stop the program while they are up never calls
    // it.
    virtual void MessageBox(std::string_view caption, std::string_view text, MessageIcon icon,
                            const WhileBoxIsUp& whileUp) = 0;
};

}  // namespace winsys
