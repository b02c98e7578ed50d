/*
 * Stores a scroll range for both bars of a window, paints shown bars into the window's own pixels
 * and tracks at most one mouse press per window in scrollPress. HandleScrollMouse starts, updates
 * and ends that press; the wheel posts its requests without one. Requests leave through
 * PostScroll, so they wait in the queue instead of running inside the mouse event. Dragging does
 * not change the stored position: only SetScrollInfo does, and it redraws the bar. One
 * message-only window, made when first needed, owns the repeat timers for all windows.
 */
#include "snake/winsys/WindowSystem.h"

#include <algorithm>
#include <cstdlib>

#include "snake/winsys/Drawing.h"
#include "snake/winsys/ScrollBarDrawing.h"
#include "snake/winsys/ScrollBarLayout.h"
#include "snake/winsys/SystemColors.h"
#include "snake/winsys/Window.h"

// The scroll bars of top-level windows: drawn by the window system beside the client area,
// they turn the mouse into WM_HSCROLL and WM_VSCROLL requests. A button or the track held down
// repeats its request on a timer; the thumb follows the mouse.

namespace winsys {

using namespace detail;

namespace {

constexpr ScrollBar kBars[] = {ScrollBar::Horizontal, ScrollBar::Vertical};

// The thumb has no request here: dragging it posts SB_THUMBTRACK and SB_THUMBPOSITION with a
// position instead.
UINT RequestOf(ScrollBarPart part) {
    switch (part) {
        case ScrollBarPart::LineUp:
            return SB_LINEUP;
        case ScrollBarPart::PageUp:
            return SB_PAGEUP;
        case ScrollBarPart::PageDown:
            return SB_PAGEDOWN;
        case ScrollBarPart::LineDown:
            return SB_LINEDOWN;
        default:
            return SB_ENDSCROLL;
    }
}

// The handle of the pressed window serves as timer id, so several windows can share one timer
// window, and WindowProc can cast the id in wParam back to the window.
std::uintptr_t RepeatTimerOf(HWND hwnd) {
    return static_cast<std::uintptr_t>(hwnd);
}

// Where the dragged thumb puts the scroll position. A thumb back where it was taken gives back
// the position it had, even where several positions share its pixel.
std::int32_t DraggedPosition(const ScrollBarLayout& layout, const ScrollInfo& info,
                             const ScrollPress& press) {
    // The grip is how far into the thumb the mouse took hold. Taken at 50 with the thumb at 40, it
    // is 10, so a mouse now at 65 puts the thumb at 55.
    const std::int32_t offset = layout.AlongTrack(press.mouse) - press.grip;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. Clamping also lets a thumb that started at 0 count as unmoved when the mouse
    // pulls it to -7.
    if (std::clamp(offset, 0, std::max(layout.travel, 0)) == press.thumbOffset) {
        return press.startPosition;
    }
    return ScrollPositionAt(layout, info, offset);
}

}  // namespace

void WindowSystem::ShowScrollBar(HWND hwnd, ScrollBar bar, bool show) {
    Window& window = Get(hwnd);
    if (window.kind != WindowKind::TopLevel || window.barShown[BarIndex(bar)] == show) {
        return;
    }
    // A press on the bar being hidden ends without a final position, but its timer stops and
    // SB_ENDSCROLL still goes out.
    if (!show && window.scrollPress && window.scrollPress->bar == bar) {
        EndScrollPress(window, false);
    }
    // The flag must change before the painting and measuring below, because ClientRectOf derives
    // the client area from it.
    window.barShown[BarIndex(bar)] = show;
    PaintScrollBars(window);
    InvalidateRect(hwnd, nullptr, true);
    const Rect inside = ClientRectOf(window);
    // The surface and the outer bounds stay as they were; only the client area changed, so WM_SIZE
    // is sent directly, without the position messages.
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, PackSize({inside.Right, inside.Bottom}));
}

bool WindowSystem::IsScrollBarShown(HWND hwnd, ScrollBar bar) const {
    return Get(hwnd).barShown[BarIndex(bar)];
}

void WindowSystem::SetScrollInfo(HWND hwnd, ScrollBar bar, const ScrollInfo& info) {
    Window& window = Get(hwnd);
    ScrollInfo clamped = info;
    // A reversed range collapses to the single position min. The page may then cover at most the
    // whole range: 100 for 0 to 99.
    clamped.max = std::max(clamped.max, clamped.min);
    clamped.page = std::clamp(clamped.page, 0, clamped.max - clamped.min + 1);
    // The last position is the one where the final page just fits: with 0 to 99 and a page of 10
    // it is 90. A page of 0 counts like 1 and leaves 99 reachable.
    const std::int32_t last = std::max(clamped.min, clamped.max - std::max(clamped.page - 1, 0));
    clamped.pos = std::clamp(clamped.pos, clamped.min, last);
    // Compared after clamping, so asking again for a position beyond the end costs no redraw.
    if (window.barInfo[BarIndex(bar)] == clamped) {
        return;
    }
    window.barInfo[BarIndex(bar)] = clamped;
    if (window.barShown[BarIndex(bar)] && window.visible) {
        RedrawScrollBar(window, bar);
    }
}

ScrollInfo WindowSystem::GetScrollInfo(HWND hwnd, ScrollBar bar) const {
    return Get(hwnd).barInfo[BarIndex(bar)];
}

// The bars lie along the bottom and the right of the surface, beside the client area.
Rect WindowSystem::ScrollBarArea(const Window& window, ScrollBar bar) const {
    const Rect client = ClientRectOf(window);
    return bar == ScrollBar::Horizontal ? Rect{0, client.Bottom, client.Right, window.size.height}
                                        : Rect{client.Right, 0, window.size.width, client.Bottom};
}

// Measured afresh on each call, so the layout matches the present size and scroll range; callers
// must not keep it across a change of either.
ScrollBarLayout WindowSystem::MeasureScrollBar(const Window& window, ScrollBar bar) const {
    return LayOutScrollBar(ScrollBarArea(window, bar), bar == ScrollBar::Horizontal,
                           window.barInfo[BarIndex(bar)]);
}

// What the bars paint reaches the screen with the window's next complete picture.
void WindowSystem::PaintScrollBars(Window& window) {
    if (window.kind != WindowKind::TopLevel || !window.visible) {
        return;
    }
    for (const ScrollBar bar : kBars) {
        PaintScrollBar(window, bar);
    }
    // Neither bar covers the square where they meet. With bars 16 thick on a 300 by 200 surface it
    // runs from (284, 184) to (300, 200).
    if (window.barShown[0] && window.barShown[1]) {
        const Rect client = ClientRectOf(window);
        const Rect corner{client.Right, client.Bottom, window.size.width, window.size.height};
        FillRect(DeviceContext(PixelsOf(window)), corner, GetSysColor(COLOR_BTNFACE));
        window.unpresented = Union(window.unpresented, corner);
    }
}

void WindowSystem::PaintScrollBar(Window& window, ScrollBar bar) {
    if (!window.barShown[BarIndex(bar)] || !window.visible) {
        return;
    }
    const ScrollBarLayout layout = MeasureScrollBar(window, bar);
    // A held button or stretch of track looks pressed only while the mouse is on it.
    ScrollBarPart pressed = ScrollBarPart::None;
    if (window.scrollPress && window.scrollPress->bar == bar &&
        layout.PartAt(window.scrollPress->mouse) == window.scrollPress->part) {
        pressed = window.scrollPress->part;
    }
    DrawScrollBar(DeviceContext(PixelsOf(window)), layout, pressed);
    window.unpresented = Union(window.unpresented, layout.area);
}

// At once, unless part of the window still waits to paint.
void WindowSystem::RedrawScrollBar(Window& window, ScrollBar bar) {
    PaintScrollBar(window, bar);
    PresentWhenComplete(window);
}

// The request code fills the low word and the position the high word. Only the low 16 bits of the
// position travel: 300 arrives as 300, 70000 as 4464.
void WindowSystem::PostScroll(const Window& window, ScrollBar bar, UINT code, std::int32_t pos) {
    PostMessage(window.handle, bar == ScrollBar::Horizontal ? WM_HSCROLL : WM_VSCROLL,
                (static_cast<WPARAM>(static_cast<std::uint16_t>(pos)) << 16) | code, 0);
}

void WindowSystem::HandleScrollMouse(Window& window, const MouseEvent& mouse) {
    switch (mouse.action) {
        case MouseAction::Wheel:
            ScrollByWheel(window, mouse);
            return;
        case MouseAction::Press:
            PressScrollBar(window, mouse.position);
            return;
        case MouseAction::Move:
            if (window.scrollPress) {
                MoveScrollPress(window, mouse.position);
            }
            return;
        case MouseAction::Release:
            if (window.scrollPress) {
                // The release point becomes the last mouse point first, since the final thumb
                // position is worked out from it.
                window.scrollPress->mouse = mouse.position;
                EndScrollPress(window, true);
            }
            return;
    }
}

void WindowSystem::ScrollByWheel(Window& window, const MouseEvent& mouse) {
    // The wheel moves the vertical bar unless shift is held or that bar is hidden. Shift without a
    // horizontal bar scrolls nothing.
    const bool sideways = mouse.shift || !window.barShown[1];
    const ScrollBar bar = sideways ? ScrollBar::Horizontal : ScrollBar::Vertical;
    if (!window.barShown[BarIndex(bar)] || mouse.wheel == 0) {
        return;
    }
    const UINT code = mouse.wheel > 0 ? SB_LINEUP : SB_LINEDOWN;
    // Each notch is three lines: a wheel value of -2 posts six SB_LINEDOWN and then one
    // SB_ENDSCROLL.
    for (std::int32_t i = 0; i < 3 * std::abs(mouse.wheel); ++i) {
        PostScroll(window, bar, code, 0);
    }
    PostScroll(window, bar, SB_ENDSCROLL, 0);
}

void WindowSystem::PressScrollBar(Window& window, Point at) {
    if (window.scrollPress) {
        EndScrollPress(window, false);  // its release never came
    }
    for (const ScrollBar bar : kBars) {
        if (!window.barShown[BarIndex(bar)]) {
            continue;
        }
        const ScrollBarLayout layout = MeasureScrollBar(window, bar);
        const ScrollBarPart part = layout.PartAt(at);
        if (part == ScrollBarPart::None || !layout.enabled) {
            continue;
        }
        ScrollPress press{bar, part, at};
        if (part == ScrollBarPart::Thumb) {
            // Kept from the moment of the press, because the handler may move the thumb during the
            // drag while DraggedPosition still needs the starting point.
            press.thumbOffset = layout.ThumbOffset();
            press.grip = layout.AlongTrack(at) - press.thumbOffset;
            press.startPosition = window.barInfo[BarIndex(bar)].pos;
        } else {
            // The first request goes out at once; the timer adds the later ones, after a longer
            // first delay.
            PostScroll(window, bar, RequestOf(part), 0);
            if (!IsWindow(scrollRepeatWindow_)) {
                if (!scrollRepeat_) {
                    scrollRepeat_ = std::make_unique<ScrollRepeat>(*this);
                }
                WindowParams params;
                params.kind = WindowKind::MessageOnly;
                params.handler = scrollRepeat_.get();
                // This may grow windows_, yet the window reference stays valid: the table holds
                // pointers, not the windows themselves.
                scrollRepeatWindow_ = CreateWindow(params);
            }
            SetTimer(scrollRepeatWindow_, RepeatTimerOf(window.handle), kScrollRepeatDelay);
        }
        // Stored before the redraw, which reads it to decide which part looks pressed.
        window.scrollPress = press;
        RedrawScrollBar(window, bar);
        return;
    }
}

void WindowSystem::MoveScrollPress(Window& window, Point at) {
    ScrollPress& press = *window.scrollPress;
    if (press.part == ScrollBarPart::Thumb) {
        press.mouse = at;
        const ScrollInfo& info = window.barInfo[BarIndex(press.bar)];
        PostScroll(window, press.bar, SB_THUMBTRACK,
                   DraggedPosition(MeasureScrollBar(window, press.bar), info, press));
        return;
    }
    const ScrollBarLayout layout = MeasureScrollBar(window, press.bar);
    // Worked out before the old mouse point is overwritten, so the bar is redrawn only when the
    // mouse crosses the edge of the held part.
    const bool wasOn = layout.PartAt(press.mouse) == press.part;
    press.mouse = at;
    if ((layout.PartAt(at) == press.part) != wasOn) {
        RedrawScrollBar(window, press.bar);
    }
}

void WindowSystem::EndScrollPress(Window& window, bool released) {
    // Copied and cleared first, so the redraw at the end shows nothing pressed. Callers must make
    // sure that a press exists.
    const ScrollPress press = *window.scrollPress;
    window.scrollPress.reset();
    if (press.part == ScrollBarPart::Thumb) {
        // A drag that is broken off posts no SB_THUMBPOSITION, only the closing SB_ENDSCROLL.
        if (released) {
            const ScrollInfo& info = window.barInfo[BarIndex(press.bar)];
            PostScroll(window, press.bar, SB_THUMBPOSITION,
                       DraggedPosition(MeasureScrollBar(window, press.bar), info, press));
        }
    } else {
        KillTimer(scrollRepeatWindow_, RepeatTimerOf(window.handle));
    }
    PostScroll(window, press.bar, SB_ENDSCROLL, 0);
    RedrawScrollBar(window, press.bar);
}

// While the mouse stays on the held part, its request repeats; a held stretch of track stops
// repeating once the thumb has come up to the mouse.
void WindowSystem::RepeatScrollPress(HWND hwnd) {
    Window* window = Find(hwnd);
    // The timer belongs to the shared window, so it can fire after the pressed window has gone; it
    // is then stopped here.
    if (window == nullptr || !window->scrollPress) {
        KillTimer(scrollRepeatWindow_, RepeatTimerOf(hwnd));
        return;
    }
    ScrollPress& press = *window->scrollPress;
    // The first tick ends the long delay; setting the timer again under the same id switches it to
    // the repeat interval.
    if (!press.repeating) {
        press.repeating = true;
        SetTimer(scrollRepeatWindow_, RepeatTimerOf(hwnd), kScrollRepeatInterval);
    }
    if (MeasureScrollBar(*window, press.bar).PartAt(press.mouse) == press.part) {
        PostScroll(*window, press.bar, RequestOf(press.part), 0);
    }
}

LRESULT WindowSystem::ScrollRepeat::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    if (message == WM_TIMER) {
        system_.RepeatScrollPress(static_cast<HWND>(wParam));
        return 0;
    }
    return system_.DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace winsys
