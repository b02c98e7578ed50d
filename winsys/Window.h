#pragma once

// What the window system keeps of each window, and small helpers its parts share. Only the
// window system's own files include this.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "snake/winsys/ScrollBarLayout.h"
#include "snake/winsys/WindowSystem.h"

namespace winsys {

// A mouse press that holds a part of a scroll bar until it is released.
struct ScrollPress {
    ScrollBar bar = ScrollBar::Horizontal;
    ScrollBarPart part = ScrollBarPart::None;
    Point mouse;                     // where the mouse is now, on the window's surface
    bool repeating = false;          // the first repeat came: the steady rhythm runs
    std::int32_t grip = 0;           // the thumb: how far into it the mouse took hold
    std::int32_t thumbOffset = 0;    // the thumb: where it was along the track when taken
    std::int32_t startPosition = 0;  // the thumb: the scroll position then
};

struct WindowSystem::Window {
    HWND handle = HWND::Null;
    WindowKind kind = WindowKind::Child;
    HWND parent = HWND::Null;
    WindowHandler* handler = nullptr;
    Rect bounds;
    bool visible = false;
    std::vector<HWND> children;  // bottom to top

    bool invalid = false;
    bool erase = false;
    Rect update;  // client coordinates

    // Top-level windows only.
    HostWindow host = HostWindow::None;
    // The host's client area as the window was last told in WM_SIZE: our client area and the
    // scroll bars. Painting and presenting keep to where it and the lent memory overlap.
    Size size;
    Surface surface;    // a view on the memory the host lent last; empty until it lends some
    bool lent = false;  // asked the host for the memory since the last present
    // Why the host lent no memory last time it was asked, until it is told in a paint.
    std::optional<std::string> lendFailure;
    bool lendFailureTold = false;  // told once for a run of failures, not once per tick
    ShowState state = ShowState::Hidden;
    Margins frame;
    bool barShown[2] = {false, false};
    ScrollInfo barInfo[2];
    std::optional<ScrollPress> scrollPress;
    Rect unpresented;  // painted, held back until no window inside is left to paint
};

namespace detail {

inline int BarIndex(ScrollBar bar) {
    return bar == ScrollBar::Horizontal ? 0 : 1;
}

inline LPARAM PackSize(Size size) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(size.height) << 16) |
                               (static_cast<std::uint32_t>(size.width) & 0xFFFFu));
}

}  // namespace detail

// Hands the ticks of the held scroll bars' timers, whose ids are the windows' handles, back to
// the window system.
class WindowSystem::ScrollRepeat final : public WindowHandler {
public:
    explicit ScrollRepeat(WindowSystem& system) : system_(system) {}
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    WindowSystem& system_;
};

}  // namespace winsys
