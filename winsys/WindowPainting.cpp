#include "snake/winsys/WindowSystem.h"

#include <algorithm>
#include <exception>

#include "snake/winsys/Window.h"

// Invalidation, WM_PAINT, the memory the host lends and presenting what was painted in it.

namespace winsys {

using namespace detail;

Point WindowSystem::ClientOriginInSurface(const Window& window) const {
    Point origin;
    const Window* current = &window;
    while (current != nullptr && current->kind == WindowKind::Child) {
        origin.X += current->bounds.Left;
        origin.Y += current->bounds.Top;
        current = Find(current->parent);
    }
    return origin;
}

Rect WindowSystem::VisibleClientInSurface(const Window& window) const {
    Rect visible = Offset(ClientRectOf(window), ClientOriginInSurface(window).X,
                          ClientOriginInSurface(window).Y);
    const Window* current = &window;
    while (current != nullptr && current->kind == WindowKind::Child) {
        const Window* parent = Find(current->parent);
        if (parent == nullptr) {
            return {};
        }
        const Point origin = ClientOriginInSurface(*parent);
        visible = Intersect(visible, Offset(ClientRectOf(*parent), origin.X, origin.Y));
        current = parent;
    }
    return visible;
}

void WindowSystem::InvalidateRect(HWND hwnd, const Rect* rect, bool erase) {
    Window* window = Find(hwnd);
    if (window == nullptr || window->kind == WindowKind::MessageOnly || !IsWindowVisible(hwnd)) {
        return;
    }
    const Rect client = ClientRectOf(*window);
    InvalidateTree(*window, rect != nullptr ? Intersect(*rect, client) : client, erase);
}

// A parent's area that needs painting needs its children painted over it again.
void WindowSystem::InvalidateTree(Window& window, const Rect& rect, bool erase) {
    if (rect.IsEmpty()) {
        return;
    }
    window.update = window.invalid ? Union(window.update, rect) : rect;
    window.invalid = true;
    window.erase = window.erase || erase;
    for (HWND child : window.children) {
        Window& c = Get(child);
        if (!c.visible) {
            continue;
        }
        const Rect inChild =
            Intersect(Offset(rect, -c.bounds.Left, -c.bounds.Top), ClientRectOf(c));
        InvalidateTree(c, inChild, erase);
    }
}

void WindowSystem::ValidateRect(HWND hwnd) {
    if (Window* window = Find(hwnd)) {
        window->invalid = false;
        window->erase = false;
        window->update = {};
    }
}

bool WindowSystem::HasUpdate(HWND hwnd) const {
    const Window* window = Find(hwnd);
    return window != nullptr && window->invalid;
}

PaintStruct WindowSystem::BeginPaint(HWND hwnd) {
    Window& window = Get(hwnd);
    PaintStruct paint;
    paint.rcPaint = window.invalid ? window.update : Rect{};
    paint.fErase = window.erase;
    ValidateRect(hwnd);
    // Asked after the window was validated: new memory makes every window of the top-level one
    // invalid again, this one too, to be painted again after its parents.
    Window* top = TopLevelOf(hwnd);
    Surface* surface = top != nullptr && top->visible ? &PixelsOf(*top) : nullptr;
    if (top != nullptr && top->lendFailure && !top->lendFailureTold) {
        top->lendFailureTold = true;
        throw HostError("The window cannot be painted: " + *top->lendFailure);
    }
    if (surface == nullptr || paint.rcPaint.IsEmpty()) {
        return paint;
    }
    const Point origin = ClientOriginInSurface(window);
    const Rect clip =
        Intersect(VisibleClientInSurface(window), Offset(paint.rcPaint, origin.X, origin.Y));
    paint.dc = DeviceContext(*surface, origin, clip);
    if (paint.fErase) {
        SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(&paint.dc), 0);
    }
    return paint;
}

void WindowSystem::EndPaint(HWND hwnd, const PaintStruct& paint) {
    Window* top = TopLevelOf(hwnd);
    if (top == nullptr || paint.dc.Target() == nullptr || paint.dc.Clip().IsEmpty()) {
        return;
    }
    top->unpresented = Union(top->unpresented, paint.dc.Clip());
    PresentWhenComplete(*top);
}

Surface& WindowSystem::PixelsOf(Window& top) {
    if (top.lent) {
        return top.surface;
    }
    top.lent = true;
    LentPixels lent;
    try {
        lent = host_->Pixels(top.host);
    } catch (const std::exception& error) {
        // Nothing is painted until the host lends memory again, and the paint tells why once.
        top.surface = {};
        if (!top.lendFailure) {
            top.lendFailure = error.what();
        }
        return top.surface;
    }
    const bool failedBefore = top.lendFailure.has_value();
    top.lendFailure.reset();
    top.lendFailureTold = false;
    top.surface = lent.surface;
    if (lent.replaced || failedBefore) {
        RepaintAll(top);
    }
    return top.surface;
}

void WindowSystem::RepaintAll(Window& top) {
    top.unpresented = {0, 0, top.size.width, top.size.height};
    PaintScrollBars(top);
    InvalidateRect(top.handle, nullptr, true);
}

// The host gets the window's pixels once all its windows have painted, so that the screen never
// shows a parent painted and its child not yet. That ends a round of painting: the next one asks
// the host for the memory again.
void WindowSystem::PresentWhenComplete(Window& top) {
    if (FindInvalidIn(top) != HWND::Null) {
        return;
    }
    if (!top.unpresented.IsEmpty() && top.visible && top.state != ShowState::Minimized) {
        const Surface& surface = PixelsOf(top);
        if (FindInvalidIn(top) != HWND::Null) {
            return;  // the memory was replaced: everything paints again first
        }
        const Rect area =
            Intersect(top.unpresented, {0, 0, std::min(top.size.width, surface.Width()),
                                        std::min(top.size.height, surface.Height())});
        top.unpresented = {};
        if (!area.IsEmpty()) {
            host_->Present(top.host, area);
        }
    }
    top.lent = false;
}

HWND WindowSystem::FindInvalidWindow() const {
    for (HWND top : topLevels_) {
        if (const HWND found = FindInvalidIn(Get(top)); found != HWND::Null) {
            return found;
        }
    }
    return HWND::Null;
}

// Parents before their children, so that a child paints over its parent.
HWND WindowSystem::FindInvalidIn(const Window& window) const {
    if (!window.visible) {
        return HWND::Null;
    }
    if (window.invalid) {
        return window.handle;
    }
    for (HWND child : window.children) {
        if (const HWND found = FindInvalidIn(Get(child)); found != HWND::Null) {
            return found;
        }
    }
    return HWND::Null;
}

}  // namespace winsys
