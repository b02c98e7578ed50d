#pragma once

// What the window system keeps of each window, and small helpers its parts share. Only the
// window system's own files include this.

#include <cstdint>
#include <optional>
#include <vector>

#include "snake/winsys/WindowSystem.h"

namespace winsys {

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
    Surface surface;  // the host's client area: our client area and the scroll bars
    ShowState state = ShowState::Hidden;
    Margins frame;
    bool barShown[2] = {false, false};
    ScrollInfo barInfo[2];
    std::optional<ScrollBar> dragging;  // the scroll bar whose thumb the mouse holds
    std::int32_t dragOffset = 0;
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

inline constexpr Pixel kTroughColour = 0xE8E8E8;
inline constexpr Pixel kButtonColour = 0xD0D0D0;
inline constexpr Pixel kThumbColour = 0xA8A8A8;
inline constexpr Pixel kEdgeColour = 0x808080;

}  // namespace detail
}  // namespace winsys
