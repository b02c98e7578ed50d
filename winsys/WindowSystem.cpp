#include "winsys/WindowSystem.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "winsys/Drawing.h"
#include "winsys/headless/HeadlessHost.h"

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
};

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return r.IsEmpty() ? Rect{} : r;
}

Rect Union(const Rect& a, const Rect& b) {
    if (a.IsEmpty()) {
        return b;
    }
    if (b.IsEmpty()) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

Rect Offset(const Rect& r, std::int32_t dx, std::int32_t dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

int BarIndex(ScrollBar bar) {
    return bar == ScrollBar::Horizontal ? 0 : 1;
}

LPARAM PackSize(Size size) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(size.height) << 16) |
                               (static_cast<std::uint32_t>(size.width) & 0xFFFFu));
}

constexpr Pixel kTroughColour = 0xE8E8E8;
constexpr Pixel kButtonColour = 0xD0D0D0;
constexpr Pixel kThumbColour = 0xA8A8A8;
constexpr Pixel kEdgeColour = 0x808080;

}  // namespace

WindowSystem::WindowSystem(std::unique_ptr<Host> host) : host_(std::move(host)) {
    if (!host_) {
        throw std::invalid_argument("the window system needs a host");
    }
}

WindowSystem::~WindowSystem() {
    for (const auto& window : windows_) {
        if (window && window->kind == WindowKind::TopLevel) {
            host_->DestroyWindow(window->host);
        }
    }
}

WindowSystem::Window* WindowSystem::Find(HWND hwnd) {
    const auto index = static_cast<std::size_t>(hwnd);
    if (index == 0 || index > windows_.size()) {
        return nullptr;
    }
    return windows_[index - 1].get();
}

const WindowSystem::Window* WindowSystem::Find(HWND hwnd) const {
    return const_cast<WindowSystem*>(this)->Find(hwnd);
}

WindowSystem::Window& WindowSystem::Get(HWND hwnd) {
    Window* window = Find(hwnd);
    if (window == nullptr) {
        throw std::invalid_argument("invalid window handle");
    }
    return *window;
}

const WindowSystem::Window& WindowSystem::Get(HWND hwnd) const {
    return const_cast<WindowSystem*>(this)->Get(hwnd);
}

WindowSystem::Window* WindowSystem::TopLevelOf(HWND hwnd) {
    Window* window = Find(hwnd);
    while (window != nullptr && window->kind == WindowKind::Child) {
        window = Find(window->parent);
    }
    return window != nullptr && window->kind == WindowKind::TopLevel ? window : nullptr;
}

const WindowSystem::Window* WindowSystem::TopLevelOf(HWND hwnd) const {
    return const_cast<WindowSystem*>(this)->TopLevelOf(hwnd);
}

HWND WindowSystem::FindByHost(HostWindow host) const {
    for (HWND hwnd : topLevels_) {
        if (Get(hwnd).host == host) {
            return hwnd;
        }
    }
    return HWND::Null;
}

// ---- Windows --------------------------------------------------------------------------------

HWND WindowSystem::CreateWindow(const WindowSpec& spec) {
    auto window = std::make_unique<Window>();
    window->kind = spec.kind;
    window->handler = spec.handler;
    window->bounds = spec.bounds;
    if (spec.kind == WindowKind::Child) {
        if (Find(spec.parent) == nullptr) {
            throw std::invalid_argument("a child window needs a parent window");
        }
        window->parent = spec.parent;
    }
    if (spec.kind == WindowKind::TopLevel) {
        window->host = host_->CreateWindow({spec.bounds, spec.caption, spec.title, spec.icon,
                                            spec.sizeable, spec.minimizeBox, spec.maximizeBox});
        window->frame = host_->FrameExtents(window->host);
        ResizeSurface(*window);
    }

    windows_.push_back(std::move(window));
    const auto hwnd = static_cast<HWND>(windows_.size());
    Window& created = *windows_.back();
    created.handle = hwnd;
    if (created.kind == WindowKind::Child) {
        Get(created.parent).children.push_back(hwnd);
    } else if (created.kind == WindowKind::TopLevel) {
        topLevels_.push_back(hwnd);
    }
    SendMessage(hwnd, WM_CREATE, 0, 0);
    if (spec.visible && IsWindow(hwnd)) {
        ShowWindow(hwnd, ShowState::Normal);
    }
    return hwnd;
}

void WindowSystem::DestroyWindow(HWND hwnd) {
    Window* window = Find(hwnd);
    if (window == nullptr) {
        return;
    }
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    window = Find(hwnd);  // the handler may have destroyed it already
    if (window == nullptr) {
        return;
    }
    while (!window->children.empty()) {
        DestroyWindow(window->children.back());
    }
    std::erase_if(timers_, [hwnd](const Timer& timer) { return timer.hwnd == hwnd; });
    if (focus_ == hwnd) {
        focus_ = HWND::Null;
    }
    if (active_ == hwnd) {
        active_ = HWND::Null;
    }
    if (window->kind == WindowKind::Child) {
        Window& parent = Get(window->parent);
        std::erase(parent.children, hwnd);
        if (window->visible) {
            InvalidateRect(parent.handle, &window->bounds, true);
        }
    } else if (window->kind == WindowKind::TopLevel) {
        std::erase(topLevels_, hwnd);
        host_->DestroyWindow(window->host);
    }
    windows_[static_cast<std::size_t>(hwnd) - 1].reset();
}

bool WindowSystem::IsWindow(HWND hwnd) const {
    return Find(hwnd) != nullptr;
}

HWND WindowSystem::GetParent(HWND hwnd) const {
    const Window* window = Find(hwnd);
    return window != nullptr ? window->parent : HWND::Null;
}

bool WindowSystem::IsWindowVisible(HWND hwnd) const {
    const Window* window = Find(hwnd);
    while (window != nullptr) {
        if (!window->visible) {
            return false;
        }
        if (window->kind != WindowKind::Child) {
            return window->kind == WindowKind::TopLevel;
        }
        window = Find(window->parent);
    }
    return false;
}

void WindowSystem::ShowWindow(HWND hwnd, ShowState state) {
    Window& window = Get(hwnd);
    const bool visible = state != ShowState::Hidden;
    if (window.kind == WindowKind::TopLevel) {
        window.state = state;
        window.visible = visible;
        host_->ShowWindow(window.host, state);
        if (visible) {
            PaintScrollBars(window);
            InvalidateRect(hwnd, nullptr, true);
        }
        return;
    }
    if (window.visible == visible) {
        return;
    }
    window.visible = visible;
    if (window.kind == WindowKind::Child) {
        InvalidateRect(window.parent, &window.bounds, true);
    }
}

ShowState WindowSystem::GetShowState(HWND hwnd) const {
    const Window& window = Get(hwnd);
    if (window.kind == WindowKind::TopLevel) {
        return window.state;
    }
    return window.visible ? ShowState::Normal : ShowState::Hidden;
}

bool WindowSystem::SetWindowPos(HWND hwnd, std::int32_t x, std::int32_t y, std::int32_t cx,
                                std::int32_t cy, UINT flags) {
    Window* window = Find(hwnd);
    if (window == nullptr) {
        return false;
    }
    WINDOWPOS pos{hwnd, x, y, std::max(cx, 0), std::max(cy, 0), flags};
    if (pos.cx == window->bounds.Width() && pos.cy == window->bounds.Height()) {
        pos.flags |= SWP_NOSIZE;
    }
    if (pos.x == window->bounds.left && pos.y == window->bounds.top) {
        pos.flags |= SWP_NOMOVE;
    }
    if ((pos.flags & (SWP_NOSIZE | SWP_NOMOVE)) == (SWP_NOSIZE | SWP_NOMOVE)) {
        return true;
    }
    SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    window = Find(hwnd);
    if (window == nullptr) {
        return false;
    }

    const Rect old = window->bounds;
    Rect now = old;
    if ((pos.flags & SWP_NOMOVE) == 0) {
        now = {pos.x, pos.y, pos.x + old.Width(), pos.y + old.Height()};
    }
    if ((pos.flags & SWP_NOSIZE) == 0) {
        now.right = now.left + pos.cx;
        now.bottom = now.top + pos.cy;
    }
    if (now == old) {
        return true;
    }
    window->bounds = now;

    if (window->kind == WindowKind::TopLevel) {
        host_->SetWindowBounds(window->host, now);
        if (now.Width() != old.Width() || now.Height() != old.Height()) {
            ResizeSurface(*window);
            PaintScrollBars(*window);
            InvalidateRect(hwnd, nullptr, true);
        }
    } else if (window->kind == WindowKind::Child && window->visible) {
        InvalidateRect(window->parent, &old, true);
        InvalidateRect(window->parent, &now, true);
    }

    WINDOWPOS changed{hwnd, now.left, now.top, now.Width(), now.Height(), pos.flags};
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&changed));
    if (IsWindow(hwnd) && (pos.flags & SWP_NOSIZE) == 0) {
        const Rect client = GetClientRect(hwnd);
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, PackSize({client.right, client.bottom}));
    }
    return true;
}

Rect WindowSystem::GetWindowRect(HWND hwnd) const {
    return Get(hwnd).bounds;
}

Rect WindowSystem::ClientRectOf(const Window& window) const {
    if (window.kind != WindowKind::TopLevel) {
        return {0, 0, window.bounds.Width(), window.bounds.Height()};
    }
    const std::int32_t bar = kScrollBarSize;
    return {0, 0, std::max(window.surface.Width() - (window.barShown[1] ? bar : 0), 0),
            std::max(window.surface.Height() - (window.barShown[0] ? bar : 0), 0)};
}

Rect WindowSystem::GetClientRect(HWND hwnd) const {
    return ClientRectOf(Get(hwnd));
}

void WindowSystem::SetWindowText(HWND hwnd, std::string_view) {
    Get(hwnd);  // captions are fixed at creation: the program never changes one
}

void WindowSystem::ResizeSurface(Window& window) {
    const std::int32_t width =
        std::max(window.bounds.Width() - window.frame.left - window.frame.right, 0);
    const std::int32_t height =
        std::max(window.bounds.Height() - window.frame.top - window.frame.bottom, 0);
    if (width != window.surface.Width() || height != window.surface.Height()) {
        window.surface.Reset(width, height, 0);
    }
}

void WindowSystem::ApplyClientSize(Window& window, Size client, ShowState state) {
    window.state = state;
    window.visible = state != ShowState::Hidden;
    if (state == ShowState::Minimized) {
        return;
    }
    const Size old{window.surface.Width(), window.surface.Height()};
    if (client == old) {
        return;
    }
    window.bounds.right =
        window.bounds.left + client.width + window.frame.left + window.frame.right;
    window.bounds.bottom =
        window.bounds.top + client.height + window.frame.top + window.frame.bottom;
    window.surface.Reset(client.width, client.height, 0);
    PaintScrollBars(window);
    InvalidateRect(window.handle, nullptr, true);
    const Rect inside = ClientRectOf(window);
    PostMessage(window.handle, WM_SIZE,
                state == ShowState::Maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                PackSize({inside.right, inside.bottom}));
}

// ---- Scroll bars ----------------------------------------------------------------------------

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
        PresentSurface(window, {0, 0, window.surface.Width(), window.surface.Height()});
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
    const std::int64_t travel = g.trackLength - g.thumbLength;
    const std::int64_t span = std::max<std::int64_t>(range - page, 1);
    const auto offset =
        static_cast<std::int32_t>(travel * (std::int64_t{info.pos} - info.min) / span);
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

// ---- Painting -------------------------------------------------------------------------------

Point WindowSystem::ClientOriginInSurface(const Window& window) const {
    Point origin;
    const Window* current = &window;
    while (current != nullptr && current->kind == WindowKind::Child) {
        origin.x += current->bounds.left;
        origin.y += current->bounds.top;
        current = Find(current->parent);
    }
    return origin;
}

Rect WindowSystem::VisibleClientInSurface(const Window& window) const {
    Rect visible = Offset(ClientRectOf(window), ClientOriginInSurface(window).x,
                          ClientOriginInSurface(window).y);
    const Window* current = &window;
    while (current != nullptr && current->kind == WindowKind::Child) {
        const Window* parent = Find(current->parent);
        if (parent == nullptr) {
            return {};
        }
        const Point origin = ClientOriginInSurface(*parent);
        visible = Intersect(visible, Offset(ClientRectOf(*parent), origin.x, origin.y));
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
            Intersect(Offset(rect, -c.bounds.left, -c.bounds.top), ClientRectOf(c));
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
    Window* top = TopLevelOf(hwnd);
    if (top == nullptr || paint.rcPaint.IsEmpty()) {
        return paint;
    }
    const Point origin = ClientOriginInSurface(window);
    const Rect clip =
        Intersect(VisibleClientInSurface(window), Offset(paint.rcPaint, origin.x, origin.y));
    paint.dc = DeviceContext(top->surface, origin, clip);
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
    PresentSurface(*top, paint.dc.Clip());
}

void WindowSystem::PresentSurface(Window& window, const Rect& dirty) {
    const Rect area = Intersect(dirty, {0, 0, window.surface.Width(), window.surface.Height()});
    if (!window.visible || window.state == ShowState::Minimized || area.IsEmpty()) {
        return;
    }
    host_->Present(window.host, window.surface, area);
}

void WindowSystem::UpdateWindow(HWND hwnd) {
    if (HasUpdate(hwnd)) {
        SendMessage(hwnd, WM_PAINT, 0, 0);
        ValidateRect(hwnd);
    }
}

const Surface* WindowSystem::GetTopLevelSurface(HWND hwnd) const {
    const Window* top = TopLevelOf(hwnd);
    return top != nullptr ? &top->surface : nullptr;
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

// ---- Focus ----------------------------------------------------------------------------------

HWND WindowSystem::SetFocus(HWND hwnd) {
    const HWND previous = focus_;
    if (hwnd != HWND::Null && !IsWindow(hwnd)) {
        return previous;
    }
    if (hwnd == previous) {
        return previous;
    }
    focus_ = hwnd;
    if (previous != HWND::Null && IsWindow(previous)) {
        SendMessage(previous, WM_KILLFOCUS, static_cast<WPARAM>(hwnd), 0);
    }
    if (hwnd != HWND::Null && focus_ == hwnd && IsWindow(hwnd)) {
        SendMessage(hwnd, WM_SETFOCUS, static_cast<WPARAM>(previous), 0);
    }
    return previous;
}

bool WindowSystem::IsKeyDown(Word key) const {
    switch (key) {
        case VK_SHIFT:
            return modifiers_.shift;
        case VK_CONTROL:
            return modifiers_.ctrl;
        case VK_MENU:
            return modifiers_.alt;
        default:
            return false;
    }
}

// ---- Timers ---------------------------------------------------------------------------------

std::uintptr_t WindowSystem::SetTimer(HWND hwnd, std::uintptr_t id, UINT elapse) {
    if (!IsWindow(hwnd)) {
        return 0;
    }
    const Millis interval = std::clamp<Millis>(elapse, kMinTimerInterval, kMaxTimerInterval);
    const Millis due = host_->Now() + interval;
    for (Timer& timer : timers_) {
        if (timer.hwnd == hwnd && timer.id == id) {
            timer.interval = interval;
            timer.due = due;
            return id;
        }
    }
    if (timers_.size() >= kMaxTimers) {
        return 0;
    }
    timers_.push_back({hwnd, id, interval, due});
    return id;
}

bool WindowSystem::KillTimer(HWND hwnd, std::uintptr_t id) {
    return std::erase_if(timers_, [&](const Timer& timer) {
               return timer.hwnd == hwnd && timer.id == id;
           }) > 0;
}

std::optional<Millis> WindowSystem::NextTimerDue() const {
    std::optional<Millis> next;
    for (const Timer& timer : timers_) {
        if (!next || timer.due < *next) {
            next = timer.due;
        }
    }
    return next;
}

// ---- Messages -------------------------------------------------------------------------------

LRESULT WindowSystem::SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = Find(hwnd);
    if (window == nullptr) {
        return 0;
    }
    if (window->handler == nullptr) {
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    return window->handler->WindowProc(hwnd, message, wParam, lParam);
}

bool WindowSystem::PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd != HWND::Null && !IsWindow(hwnd)) {
        return false;
    }
    posted_.push_back({hwnd, message, wParam, lParam});
    return true;
}

void WindowSystem::PostQuitMessage(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

void WindowSystem::PumpHostEvents() {
    while (std::optional<HostEvent> event = host_->NextEvent()) {
        TranslateHostEvent(*event);
    }
}

void WindowSystem::TranslateHostEvent(const HostEvent& event) {
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
        modifiers_ = key->modifiers;
        if (key->key == VK_SHIFT) {
            modifiers_.shift = key->down;
        } else if (key->key == VK_CONTROL) {
            modifiers_.ctrl = key->down;
        } else if (key->key == VK_MENU) {
            modifiers_.alt = key->down;
        }
        const HWND target = focus_ != HWND::Null ? focus_ : active_;
        if (target == HWND::Null) {
            return;
        }
        const bool alt = key->modifiers.alt || key->key == VK_MENU;
        const bool system = alt || key->key == VK_F10;
        LPARAM lParam = 1;
        if (alt) {
            lParam |= KF_ALTDOWN;
        }
        if (key->repeat) {
            lParam |= KF_REPEAT;
        }
        UINT message = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
        if (!key->down) {
            lParam |= KF_REPEAT | KF_UP;
            message = system ? WM_SYSKEYUP : WM_KEYUP;
        }
        PostMessage(target, message, key->key, lParam);
    } else if (const auto* activate = std::get_if<ActivateEvent>(&event)) {
        const HWND hwnd = FindByHost(activate->window);
        if (hwnd == HWND::Null) {
            return;
        }
        if (activate->active) {
            active_ = hwnd;
            PostMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
        } else {
            if (active_ == hwnd) {
                active_ = HWND::Null;
            }
            modifiers_ = {};
            PostMessage(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
        }
    } else if (const auto* close = std::get_if<CloseEvent>(&event)) {
        if (const HWND hwnd = FindByHost(close->window); hwnd != HWND::Null) {
            PostMessage(hwnd, WM_CLOSE, 0, 0);
        }
    } else if (const auto* resize = std::get_if<ResizeEvent>(&event)) {
        if (const HWND hwnd = FindByHost(resize->window); hwnd != HWND::Null) {
            ApplyClientSize(Get(hwnd), resize->client, resize->state);
        }
    } else if (const auto* expose = std::get_if<ExposeEvent>(&event)) {
        if (const HWND hwnd = FindByHost(expose->window); hwnd != HWND::Null) {
            Window& window = Get(hwnd);
            PresentSurface(window, {0, 0, window.surface.Width(), window.surface.Height()});
        }
    } else if (const auto* mouse = std::get_if<MouseEvent>(&event)) {
        if (const HWND hwnd = FindByHost(mouse->window); hwnd != HWND::Null) {
            HandleScrollMouse(Get(hwnd), *mouse);
        }
    }
}

bool WindowSystem::TakeMessage(MSG& msg) {
    PumpHostEvents();
    if (!posted_.empty()) {
        msg = posted_.front();
        posted_.pop_front();
        return true;
    }
    if (quit_) {
        quit_ = false;
        msg = {HWND::Null, WM_QUIT, static_cast<WPARAM>(exitCode_), 0};
        return true;
    }
    if (const HWND invalid = FindInvalidWindow(); invalid != HWND::Null) {
        msg = {invalid, WM_PAINT, 0, 0};
        return true;
    }
    const Millis now = host_->Now();
    Timer* due = nullptr;
    for (Timer& timer : timers_) {
        if (timer.due <= now && (due == nullptr || timer.due < due->due)) {
            due = &timer;
        }
    }
    if (due != nullptr) {
        // One tick however many intervals have passed; the next keeps the timer's rhythm.
        const Millis missed = (now - due->due) / due->interval;
        due->due += (missed + 1) * due->interval;
        msg = {due->hwnd, WM_TIMER, due->id, 0};
        return true;
    }
    return false;
}

bool WindowSystem::GetMessage(MSG& msg) {
    while (!TakeMessage(msg)) {
        host_->Wait(NextTimerDue());
    }
    return msg.message != WM_QUIT;
}

bool WindowSystem::PeekMessage(MSG& msg) {
    return TakeMessage(msg);
}

LRESULT WindowSystem::DispatchMessage(const MSG& msg) {
    if (msg.hwnd == HWND::Null || !IsWindow(msg.hwnd)) {
        return 0;
    }
    const LRESULT result = SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    if (msg.message == WM_PAINT) {
        ValidateRect(msg.hwnd);  // a window that paints nothing must not be asked forever
    }
    return result;
}

LRESULT WindowSystem::DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            const PaintStruct paint = BeginPaint(hwnd);
            EndPaint(hwnd, paint);
            return 0;
        }
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_ACTIVATE:
            if (wParam != WA_INACTIVE) {
                SetFocus(hwnd);
            } else {
                SetFocus(HWND::Null);
            }
            return 0;
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
            return 0;
        case WM_QUERYENDSESSION:
            return 1;
        default:
            (void)lParam;
            return 0;
    }
}

void WindowSystem::MessageBox(std::string_view caption, std::string_view text, MessageIcon icon) {
    host_->MessageBox(caption, text, icon);
}

// ---- The process's window system ------------------------------------------------------------

namespace {

std::unique_ptr<WindowSystem>& Installed() {
    static std::unique_ptr<WindowSystem> system;
    return system;
}

}  // namespace

WindowSystem& System() {
    auto& system = Installed();
    if (!system) {
        system = std::make_unique<WindowSystem>(std::make_unique<HeadlessHost>());
    }
    return *system;
}

WindowSystem& InstallHost(std::unique_ptr<Host> host) {
    auto& system = Installed();
    system.reset();
    system = std::make_unique<WindowSystem>(std::move(host));
    return *system;
}

}  // namespace winsys
