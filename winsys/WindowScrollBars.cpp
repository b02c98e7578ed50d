#include "snake/winsys/WindowSystem.h"

#include <algorithm>
#include <cstdlib>

#include "snake/winsys/Drawing.h"
#include "snake/winsys/Window.h"

// The scroll bars of top-level windows: drawn by the window system beside the client area,
// they turn the mouse into WM_HSCROLL and WM_VSCROLL requests.

namespace winsys {

using namespace detail;

void WindowSystem::ShowScrollBar(HWND hwnd, ScrollBar bar, bool show) {
    Window& window = Get(hwnd);
    if (window.kind != WindowKind::TopLevel || window.barShown[BarIndex(bar)] == show) {
        return;
    }
    window.barShown[BarIndex(bar)] = show;
    PaintScrollBars(window);
    InvalidateRect(hwnd, nullptr, true);
    const Rect inside = ClientRectOf(window);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, PackSize({inside.right, inside.bottom}));
}

bool WindowSystem::IsScrollBarShown(HWND hwnd, ScrollBar bar) const {
    return Get(hwnd).barShown[BarIndex(bar)];
}

void WindowSystem::SetScrollInfo(HWND hwnd, ScrollBar bar, const ScrollInfo& info) {
    Window& window = Get(hwnd);
    ScrollInfo clamped = info;
    clamped.max = std::max(clamped.max, clamped.min);
    clamped.page = std::clamp(clamped.page, 0, clamped.max - clamped.min + 1);
    const std::int32_t last = std::max(clamped.min, clamped.max - std::max(clamped.page - 1, 0));
    clamped.pos = std::clamp(clamped.pos, clamped.min, last);
    if (window.barInfo[BarIndex(bar)] == clamped) {
        return;
    }
    window.barInfo[BarIndex(bar)] = clamped;
    if (window.barShown[BarIndex(bar)] && window.visible) {
        PaintScrollBars(window);
        PresentWhenComplete(window);
    }
}

ScrollInfo WindowSystem::GetScrollInfo(HWND hwnd, ScrollBar bar) const {
    return Get(hwnd).barInfo[BarIndex(bar)];
}

namespace {

struct BarGeometry {
    Rect area;   // the whole bar, in surface coordinates
    Rect thumb;  // the thumb
    bool horizontal;
    std::int32_t trackStart;   // where the thumb may start, along the bar
    std::int32_t trackLength;  // how far it may travel plus its length
    std::int32_t thumbLength;
};

BarGeometry Measure(const Rect& area, bool horizontal, const ScrollInfo& info) {
    const std::int32_t button = WindowSystem::kScrollBarSize;
    const std::int32_t length = horizontal ? area.Width() : area.Height();
    BarGeometry g{area, {}, horizontal, button, std::max(length - 2 * button, 0), 0};
    const std::int64_t range = std::int64_t{info.max} - info.min + 1;
    const std::int64_t page = info.page > 0 ? info.page : 1;
    g.thumbLength = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        g.trackLength * page / std::max<std::int64_t>(range, 1), 8, std::max(g.trackLength, 0)));
    const std::int32_t travel = g.trackLength - g.thumbLength;
    const std::int64_t span = std::max<std::int64_t>(range - page, 1);
    const auto offset = static_cast<std::int32_t>(std::int64_t{travel} *
                                                  (std::int64_t{info.pos} - info.min) / span);
    const std::int32_t start =
        g.trackStart + std::clamp<std::int32_t>(offset, 0, std::max<std::int32_t>(travel, 0));
    g.thumb =
        horizontal
            ? Rect{area.left + start, area.top, area.left + start + g.thumbLength, area.bottom}
            : Rect{area.left, area.top + start, area.right, area.top + start + g.thumbLength};
    return g;
}

}  // namespace

void WindowSystem::PaintScrollBars(Window& window) {
    if (window.kind != WindowKind::TopLevel) {
        return;
    }
    const DeviceContext dc(window.surface);
    const Rect client = ClientRectOf(window);
    const std::int32_t w = window.surface.Width();
    const std::int32_t h = window.surface.Height();
    for (const bool horizontal : {true, false}) {
        const int index = horizontal ? 0 : 1;
        if (!window.barShown[index]) {
            continue;
        }
        const Rect area = horizontal ? Rect{0, client.bottom, client.right, h}
                                     : Rect{client.right, 0, w, client.bottom};
        const BarGeometry g = Measure(area, horizontal, window.barInfo[index]);
        FillRect(dc, area, kTroughColour);
        const std::int32_t b = kScrollBarSize;
        const Rect first = horizontal ? Rect{area.left, area.top, area.left + b, area.bottom}
                                      : Rect{area.left, area.top, area.right, area.top + b};
        const Rect last = horizontal ? Rect{area.right - b, area.top, area.right, area.bottom}
                                     : Rect{area.left, area.bottom - b, area.right, area.bottom};
        Rectangle(dc, first, kEdgeColour, kButtonColour);
        Rectangle(dc, last, kEdgeColour, kButtonColour);
        Rectangle(dc, g.thumb, kEdgeColour, kThumbColour);
    }
    if (window.barShown[0] && window.barShown[1]) {
        FillRect(dc, {client.right, client.bottom, w, h}, kButtonColour);
    }
    // What the bars painted reaches the screen with the window's next complete picture.
    if (window.barShown[0]) {
        window.unpresented = Union(window.unpresented, {0, client.bottom, w, h});
    }
    if (window.barShown[1]) {
        window.unpresented = Union(window.unpresented, {client.right, 0, w, h});
    }
}

void WindowSystem::HandleScrollMouse(Window& window, const MouseEvent& mouse) {
    const Rect client = ClientRectOf(window);
    const std::int32_t w = window.surface.Width();
    const std::int32_t h = window.surface.Height();
    auto post = [&](ScrollBar bar, UINT code, std::int32_t pos) {
        PostMessage(window.handle, bar == ScrollBar::Horizontal ? WM_HSCROLL : WM_VSCROLL,
                    (static_cast<WPARAM>(static_cast<std::uint16_t>(pos)) << 16) | code, 0);
    };

    if (mouse.action == MouseAction::Wheel) {
        const bool sideways = mouse.shift || !window.barShown[1];
        const ScrollBar bar = sideways ? ScrollBar::Horizontal : ScrollBar::Vertical;
        if (!window.barShown[BarIndex(bar)] || mouse.wheel == 0) {
            return;
        }
        const UINT code = mouse.wheel > 0 ? SB_LINEUP : SB_LINEDOWN;
        for (std::int32_t i = 0; i < 3 * std::abs(mouse.wheel); ++i) {
            post(bar, code, 0);
        }
        post(bar, SB_ENDSCROLL, 0);
        return;
    }

    if (window.dragging) {
        const ScrollBar bar = *window.dragging;
        const bool horizontal = bar == ScrollBar::Horizontal;
        const ScrollInfo& info = window.barInfo[BarIndex(bar)];
        const Rect area = horizontal ? Rect{0, client.bottom, client.right, h}
                                     : Rect{client.right, 0, w, client.bottom};
        const BarGeometry g = Measure(area, horizontal, info);
        const std::int32_t along =
            (horizontal ? mouse.position.x - area.left : mouse.position.y - area.top) -
            window.dragOffset - g.trackStart;
        const std::int64_t travel = std::max(g.trackLength - g.thumbLength, 1);
        const std::int64_t span = std::max<std::int64_t>(
            std::int64_t{info.max} - info.min + 1 - std::max(info.page, 1), 0);
        const auto pos = static_cast<std::int32_t>(
            info.min + std::clamp<std::int64_t>(along, 0, travel) * span / travel);
        if (mouse.action == MouseAction::Move) {
            post(bar, SB_THUMBTRACK, pos);
        } else if (mouse.action == MouseAction::Release) {
            post(bar, SB_THUMBPOSITION, pos);
            post(bar, SB_ENDSCROLL, 0);
            window.dragging.reset();
        }
        return;
    }

    if (mouse.action != MouseAction::Press) {
        return;
    }
    for (const bool horizontal : {true, false}) {
        const ScrollBar bar = horizontal ? ScrollBar::Horizontal : ScrollBar::Vertical;
        if (!window.barShown[BarIndex(bar)]) {
            continue;
        }
        const Rect area = horizontal ? Rect{0, client.bottom, client.right, h}
                                     : Rect{client.right, 0, w, client.bottom};
        const Point p = mouse.position;
        if (p.x < area.left || p.x >= area.right || p.y < area.top || p.y >= area.bottom) {
            continue;
        }
        const BarGeometry g = Measure(area, horizontal, window.barInfo[BarIndex(bar)]);
        const std::int32_t along = horizontal ? p.x - area.left : p.y - area.top;
        const std::int32_t length = horizontal ? area.Width() : area.Height();
        const std::int32_t thumbStart =
            horizontal ? g.thumb.left - area.left : g.thumb.top - area.top;
        if (along < kScrollBarSize) {
            post(bar, SB_LINEUP, 0);
        } else if (along >= length - kScrollBarSize) {
            post(bar, SB_LINEDOWN, 0);
        } else if (along < thumbStart) {
            post(bar, SB_PAGEUP, 0);
        } else if (along >= thumbStart + g.thumbLength) {
            post(bar, SB_PAGEDOWN, 0);
        } else {
            window.dragging = bar;
            window.dragOffset = along - thumbStart;
            return;
        }
        post(bar, SB_ENDSCROLL, 0);
        return;
    }
}

}  // namespace winsys
