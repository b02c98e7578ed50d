/*
 * Keeps the table of windows and runs one message queue for them, on top of a Host that supplies
 * the real windows, their events, the clock and the message box. A handle is the window's index in
 * windows_ plus one, and destruction empties the slot without moving the others. Host events are
 * either queued or acted on at once; TakeMessage then hands out posted messages, the quit message,
 * repaints and timer ticks, in that order. SendMessage calls a handler directly, and the handler
 * may destroy any window, so a window must be looked up again by its handle after a send.
 */
#include "snake/winsys/WindowSystem.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "snake/winsys/SystemMetrics.h"
#include "snake/winsys/Window.h"

namespace winsys {

using namespace detail;

WindowSystem::WindowSystem(std::unique_ptr<Host> host) : host_(std::move(host)) {
    if (!host_) {
        throw std::invalid_argument("the window system needs a host");
    }
}

WindowSystem::~WindowSystem() {
    // Slots of destroyed windows are empty and skipped. Handlers get no WM_DESTROY here; only the
    // host's windows are given back.
    for (const auto& window : windows_) {
        if (window && window->kind == WindowKind::TopLevel) {
            host_->DestroyWindow(window->host);
        }
    }
}

// Handle 3 is windows_[2]. Zero, a handle past the end and the handle of a destroyed window all
// give null, so this is the lookup for handles that may be stale.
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

// For handles that must be valid: unlike Find, it throws on a null or stale one.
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

// Climbs through the parents until it meets a window that is not a child. A chain that ends in a
// message-only window gives null.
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

// Gives Null once a window has left topLevels_, which is how events still queued for a destroyed
// window are recognised.
HWND WindowSystem::FindByHost(HostWindow host) const {
    for (HWND hwnd : topLevels_) {
        if (Get(hwnd).host == host) {
            return hwnd;
        }
    }
    return HWND::Null;
}

// Windows: creation, destruction, places and sizes.

HWND WindowSystem::CreateWindow(const WindowParams& params) {
    auto window = std::make_unique<Window>();
    window->kind = params.kind;
    window->handler = params.handler;
    window->bounds = params.bounds;
    if (params.kind == WindowKind::Child) {
        // Checked while the new window is still outside the table, so a bad parent throws and
        // leaves windows_ unchanged.
        if (Find(params.parent) == nullptr) {
            throw std::invalid_argument("a child window needs a parent window");
        }
        window->parent = params.parent;
    }
    if (params.kind == WindowKind::TopLevel) {
        window->host = host_->CreateWindow(params);
        // The frame must be known first, because ClientSizeOf subtracts it from the bounds.
        window->frame = host_->FrameExtents(window->host);
        window->size = ClientSizeOf(*window);
    }

    windows_.push_back(std::move(window));
    // The size after the push is the new index plus one, the numbering that Find undoes.
    const auto hwnd = static_cast<HWND>(windows_.size());
    Window& created = *windows_.back();
    created.handle = hwnd;
    if (created.kind == WindowKind::Child) {
        Get(created.parent).children.push_back(hwnd);
    } else if (created.kind == WindowKind::TopLevel) {
        topLevels_.push_back(hwnd);
    }
    // By now the window has its handle and its place in the parent's or the top-level list, so the
    // handler can use it. The handler may also destroy it, hence the check below; the handle
    // returned is then already stale.
    SendMessage(hwnd, WM_CREATE, 0, 0);
    if (params.visible && IsWindow(hwnd)) {
        ShowWindow(hwnd, ShowState::Normal);
    }
    return hwnd;
}

void WindowSystem::DestroyWindow(HWND hwnd) {
    Window* window = Find(hwnd);
    if (window == nullptr) {
        return;
    }
    // The window hears of its end before its children do, while they and its host window still
    // exist.
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    window = Find(hwnd);  // the handler may have destroyed it already
    if (window == nullptr) {
        return;
    }
    // Each call removes the child from this very list, so the loop takes the last one until none
    // is left instead of iterating.
    while (!window->children.empty()) {
        DestroyWindow(window->children.back());
    }
    timers_.KillAll(hwnd);
    // The focus is simply dropped, without WM_KILLFOCUS; keys then go to the active window, if
    // there is one.
    if (focus_ == hwnd) {
        focus_ = HWND::Null;
    }
    if (active_ == hwnd) {
        active_ = HWND::Null;
    }
    if (window->kind == WindowKind::Child) {
        Window& parent = Get(window->parent);
        std::erase(parent.children, hwnd);
        // The parent repaints the place a visible child leaves. This needs the child's bounds, so
        // it comes before the slot is emptied.
        if (window->visible) {
            InvalidateRect(parent.handle, &window->bounds, true);
        }
    } else if (window->kind == WindowKind::TopLevel) {
        std::erase(topLevels_, hwnd);
        host_->DestroyWindow(window->host);
    }
    // Emptied, not erased: erasing the slot of handle 2 would make handle 3 refer to the window
    // after it.
    windows_[static_cast<std::size_t>(hwnd) - 1].reset();
}

bool WindowSystem::IsWindow(HWND hwnd) const {
    return Find(hwnd) != nullptr;
}

// A child is visible only if it and each window above it are, up to a visible top-level window.
// Message-only windows never count as visible.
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

void WindowSystem::SetWindowText(HWND hwnd, std::string_view text) {
    const Window& window = Get(hwnd);
    if (window.kind == WindowKind::TopLevel) {
        host_->SetCaption(window.host, text);
    }
}

// A top-level window passes through here even when its state stays the same, and Minimized counts
// as visible. Other windows do nothing unless their visibility changes.
void WindowSystem::ShowWindow(HWND hwnd, ShowState state) {
    Window& window = Get(hwnd);
    const bool visible = state != ShowState::Hidden;
    if (window.kind == WindowKind::TopLevel) {
        window.state = state;
        window.visible = visible;
        // Clearing this makes TakeMessage ask for the pixels again before the next paint message.
        window.lent = false;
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
        // Needed for hiding as well as showing, since the parent must paint what the child
        // covered.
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
    // Negative sizes become zero. From here on the request lives in pos, not in the arguments,
    // because the handler of WM_WINDOWPOSCHANGING gets a pointer to it and may alter it.
    WINDOWPOS pos{hwnd, x, y, std::max(cx, 0), std::max(cy, 0), flags};
    // A part that would not change is marked as such, so a call that only moves the window leads
    // to no WM_SIZE.
    if (pos.cx == window->bounds.Width() && pos.cy == window->bounds.Height()) {
        pos.flags |= SWP_NOSIZE;
    }
    if (pos.x == window->bounds.Left && pos.y == window->bounds.Top) {
        pos.flags |= SWP_NOMOVE;
    }
    // Nothing would change: this counts as success and sends no message.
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
    // The move comes first and keeps the size; the size is then laid out from the new corner.
    // Bounds from 10 to 110 moved to 30 become 30 to 130, and a width of 50 then makes them 30 to
    // 80.
    if ((pos.flags & SWP_NOMOVE) == 0) {
        now = {pos.x, pos.y, pos.x + old.Width(), pos.y + old.Height()};
    }
    if ((pos.flags & SWP_NOSIZE) == 0) {
        now.Right = now.Left + pos.cx;
        now.Bottom = now.Top + pos.cy;
    }
    // The handler can refuse the change by setting both flags, which ends here without
    // WM_WINDOWPOSCHANGED.
    if (now == old) {
        return true;
    }
    window->bounds = now;

    if (window->kind == WindowKind::TopLevel) {
        host_->SetWindowBounds(window->host, now);
        // A mere move keeps the client size, so the picture stays and nothing is painted again.
        if (const Size size = ClientSizeOf(*window); size != window->size) {
            window->size = size;
            window->lent = false;
            PaintScrollBars(*window);
            InvalidateRect(hwnd, nullptr, true);
        }
    } else if (window->kind == WindowKind::Child && window->visible) {
        // Both places need painting: the old one shows the parent again, the new one shows the
        // child.
        InvalidateRect(window->parent, &old, true);
        InvalidateRect(window->parent, &now, true);
    }

    TellPosChanged(hwnd, pos.flags, SIZE_RESTORED);
    return true;
}

void WindowSystem::TellPosChanged(HWND hwnd, UINT flags, WPARAM sizeType) {
    const Rect now = Get(hwnd).bounds;
    WINDOWPOS changed{hwnd, now.Left, now.Top, now.Width(), now.Height(), flags};
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&changed));
    // The first message may have destroyed the window. The client area is read only after it, so
    // WM_SIZE tells the size that holds by then.
    if (IsWindow(hwnd) && (flags & SWP_NOSIZE) == 0) {
        const Rect client = GetClientRect(hwnd);
        SendMessage(hwnd, WM_SIZE, sizeType, PackSize({client.Right, client.Bottom}));
    }
}

Rect WindowSystem::GetWindowRect(HWND hwnd) const {
    return Get(hwnd).bounds;
}

Rect WindowSystem::ClientRectOf(const Window& window) const {
    if (window.kind != WindowKind::TopLevel) {
        return {0, 0, window.bounds.Width(), window.bounds.Height()};
    }
    // window.size is the whole surface inside the frame, bars included. The vertical bar takes
    // width and the horizontal one height: 300 by 200 with a vertical bar 16 wide leaves 284 by
    // 200.
    const std::int32_t vertical = window.barShown[1] ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    const std::int32_t horizontal = window.barShown[0] ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    return {0, 0, std::max(window.size.width - vertical, 0),
            std::max(window.size.height - horizontal, 0)};
}

Rect WindowSystem::GetClientRect(HWND hwnd) const {
    return ClientRectOf(Get(hwnd));
}

// Bounds 320 wide with a frame of 8 on each side give 304; ApplyClientSize adds the same frame
// back to get 320.
Size WindowSystem::ClientSizeOf(const Window& window) {
    return {std::max(window.bounds.Width() - window.frame.left - window.frame.right, 0),
            std::max(window.bounds.Height() - window.frame.top - window.frame.bottom, 0)};
}

void WindowSystem::ApplyClientSize(Window& window, Size client, ShowState state) {
    window.state = state;
    window.visible = state != ShowState::Hidden;
    // A minimized window keeps its old size, so coming back at that size is no change and needs no
    // WM_SIZE.
    if (state == ShowState::Minimized) {
        return;
    }
    // Also stops a resize event that merely reports a size SetWindowPos has already stored.
    if (client == window.size) {
        return;
    }
    // The top left corner stays where it was. The host is not called, because the new size came
    // from it.
    window.bounds.Right =
        window.bounds.Left + client.width + window.frame.left + window.frame.right;
    window.bounds.Bottom =
        window.bounds.Top + client.height + window.frame.top + window.frame.bottom;
    window.size = client;
    window.lent = false;
    PaintScrollBars(window);
    InvalidateRect(window.handle, nullptr, true);
    // The user or the window manager made the change; the window hears of it as of any other.
    TellPosChanged(window.handle, SWP_NOMOVE,
                   state == ShowState::Maximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
}

// Keyboard focus and the keys held.

HWND WindowSystem::SetFocus(HWND hwnd) {
    const HWND previous = focus_;
    if (hwnd != HWND::Null && !IsWindow(hwnd)) {
        return previous;
    }
    if (hwnd == previous) {
        return previous;
    }
    // Changed before either message goes out, so both handlers already find the new focus in
    // place.
    focus_ = hwnd;
    if (previous != HWND::Null && IsWindow(previous)) {
        SendMessage(previous, WM_KILLFOCUS, static_cast<WPARAM>(hwnd), 0);
    }
    // The handler of WM_KILLFOCUS may have moved the focus on or destroyed this window; then
    // WM_SETFOCUS is not sent.
    if (hwnd != HWND::Null && focus_ == hwnd && IsWindow(hwnd)) {
        SendMessage(hwnd, WM_SETFOCUS, static_cast<WPARAM>(previous), 0);
    }
    return previous;
}

// Answers from the state stored when the last key message was taken, not from the newest host
// event, so it agrees with the message being handled.
bool WindowSystem::IsKeyDown(Word key) const {
    switch (key) {
        case VK_SHIFT:
            return held_.shift;
        case VK_CONTROL:
            return held_.ctrl;
        case VK_MENU:
            return held_.alt;
        default:
            return false;
    }
}

// The message queue: posted messages and input, then repaints, then timer ticks.

LRESULT WindowSystem::SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = Find(hwnd);
    // A window that is gone answers 0. Where 0 has a meaning, as with WM_QUERYENDSESSION, the
    // caller must check the window first.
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
    // Without a set of held keys the entry leaves held_ alone when it is taken; key events and
    // deactivation bring their own.
    posted_.push_back({{hwnd, message, wParam, lParam}, std::nullopt});
    return true;
}

void WindowSystem::PostQuitMessage(int exitCode) {
    // A flag instead of a queue entry, so that everything already posted is still delivered before
    // WM_QUIT.
    quit_ = true;
    exitCode_ = exitCode;
}

void WindowSystem::PumpHostEvents() {
    while (std::optional<HostEvent> event = host_->NextEvent()) {
        TranslateHostEvent(*event);
    }
}

// An event of a window that is gone, queued before it went, is dropped here, for every host.
void WindowSystem::TranslateHostEvent(const HostEvent& event) {
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
        if (key->window != HostWindow::None && FindByHost(key->window) == HWND::Null) {
            return;
        }
        // The keys held once this key went down or up, as the message will tell them.
        Modifiers held = key->modifiers;
        if (key->key == VK_SHIFT) {
            held.shift = key->down;
        } else if (key->key == VK_CONTROL) {
            held.ctrl = key->down;
        } else if (key->key == VK_MENU) {
            held.alt = key->down;
        }
        // Testing the key itself as well keeps both the press and the release of Alt system keys,
        // whatever the modifiers say. F10 is one too, but without KF_ALTDOWN.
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
            // A key going up was down before, so its release carries KF_REPEAT too.
            lParam |= KF_REPEAT | KF_UP;
            message = system ? WM_SYSKEYUP : WM_KEYUP;
        }
        // Addressed when taken: a key goes to the window that has the focus by then.
        posted_.push_back({{HWND::Null, message, key->key, lParam}, held});
    } else if (const auto* activate = std::get_if<ActivateEvent>(&event)) {
        const HWND hwnd = FindByHost(activate->window);
        if (hwnd == HWND::Null) {
            return;
        }
        if (activate->active) {
            active_ = hwnd;
            PostMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
        } else {
            // Another window may have become active already; its activation must survive this late
            // report.
            if (active_ == hwnd) {
                active_ = HWND::Null;
            }
            if (Window& window = Get(hwnd); window.scrollPress) {
                EndScrollPress(window, false);  // the mouse went with the activation
            }
            // Keys released elsewhere are never reported here: none counts as held any more.
            posted_.push_back({{hwnd, WM_ACTIVATE, WA_INACTIVE, 0}, Modifiers{}});
        }
    } else if (const auto* close = std::get_if<CloseEvent>(&event)) {
        if (const HWND hwnd = FindByHost(close->window); hwnd != HWND::Null) {
            PostMessage(hwnd, WM_CLOSE, 0, 0);
        }
    } else if (const auto* resize = std::get_if<ResizeEvent>(&event)) {
        if (const HWND hwnd = FindByHost(resize->window); hwnd != HWND::Null) {
            Window& window = Get(hwnd);
            // The window manager may tell how wide the frame is only after the window was made.
            window.frame = host_->FrameExtents(window.host);
            ApplyClientSize(window, resize->client, resize->state);
        }
    } else if (const auto* expose = std::get_if<ExposeEvent>(&event)) {
        if (const HWND hwnd = FindByHost(expose->window); hwnd != HWND::Null) {
            // The screen lost the picture: all of it goes again, once nothing waits to paint,
            // from memory asked for anew.
            Window& window = Get(hwnd);
            window.lent = false;
            // The full surface, not the client area, so that the scroll bars and their corner are
            // shown again as well.
            window.unpresented = {0, 0, window.size.width, window.size.height};
            PresentWhenComplete(window);
        }
    } else if (const auto* mouse = std::get_if<MouseEvent>(&event)) {
        if (const HWND hwnd = FindByHost(mouse->window); hwnd != HWND::Null) {
            HandleScrollMouse(Get(hwnd), *mouse);
        }
    } else if (std::holds_alternative<EndSessionEvent>(event)) {
        // This sends its messages at once, during the pump, ahead of anything still in the queue.
        EndSession();
    } else if (std::holds_alternative<SysColorChangeEvent>(event)) {
        RepaintAll();
    }
}

void WindowSystem::RepaintAll() {
    for (const HWND hwnd : topLevels_) {
        if (Window& window = Get(hwnd); window.visible) {
            PaintScrollBars(window);
            InvalidateRect(hwnd, nullptr, true);
        }
    }
}

// Every top-level window is asked first; only when none objects does the session end for them
// all. Either way each is told the outcome.
void WindowSystem::EndSession() {
    // A copy, because a handler may destroy windows and so change topLevels_ during the loops.
    const std::vector<HWND> windows = topLevels_;
    bool agreed = true;
    for (const HWND hwnd : windows) {
        // The first 0 ends the asking; windows further on are not asked, yet they still hear the
        // outcome below.
        if (IsWindow(hwnd) && SendMessage(hwnd, WM_QUERYENDSESSION, 0, 0) == 0) {
            agreed = false;
            break;
        }
    }
    for (const HWND hwnd : windows) {
        if (IsWindow(hwnd)) {
            SendMessage(hwnd, WM_ENDSESSION, agreed ? 1 : 0, 0);
        }
    }
}

bool WindowSystem::TakeMessage(MSG& msg) {
    PumpHostEvents();
    while (!posted_.empty()) {
        const Posted next = posted_.front();
        posted_.pop_front();
        msg = next.msg;
        // Done before the focus is looked up, so a key that no window receives still updates the
        // held keys.
        if (next.held) {
            held_ = *next.held;
        }
        if (next.held && msg.hwnd == HWND::Null) {  // a key, for the focus
            msg.hwnd = focus_ != HWND::Null ? focus_ : active_;
            if (msg.hwnd == HWND::Null) {
                continue;  // no window of the program has the keyboard
            }
        }
        return true;
    }
    if (quit_) {
        // Cleared as it is handed out, so one PostQuitMessage yields one WM_QUIT.
        quit_ = false;
        msg = {HWND::Null, WM_QUIT, static_cast<WPARAM>(exitCode_), 0};
        return true;
    }
    if (HWND invalid = FindInvalidWindow(); invalid != HWND::Null) {
        // A round of painting begins with the memory to paint into; new memory makes the whole
        // window invalid, to be painted from the top-level window down.
        if (Window* top = TopLevelOf(invalid); top != nullptr && !top->lent) {
            PixelsOf(*top);
            // Getting the pixels may have made more windows invalid, so the earlier answer no
            // longer counts.
            invalid = FindInvalidWindow();
        }
        msg = {invalid, WM_PAINT, 0, 0};
        return true;
    }
    // Ticks come last: a timer waits as long as there is a posted message or a window to paint.
    if (const auto tick = timers_.TakeDue(host_->Now())) {
        msg = {tick->hwnd, WM_TIMER, tick->id, 0};
        return true;
    }
    return false;
}

bool WindowSystem::GetMessage(MSG& msg) {
    while (!TakeMessage(msg)) {
        // Sleeps until the host has something or the next timer is due, then tries the whole order
        // again.
        host_->Wait(timers_.NextDue());
    }
    return msg.message != WM_QUIT;
}

// Takes the message out of the queue like GetMessage, but does not wait, and gives true for
// WM_QUIT as well.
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
        // The handler may have destroyed the window; TopLevelOf then gives null and nothing is
        // presented.
        if (Window* top = TopLevelOf(msg.hwnd)) {
            PresentWhenComplete(*top);
        }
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
            // Agreement is the default, so a window without a handler does not hold up the end of
            // the session.
            return 1;
        default:
            (void)lParam;
            return 0;
    }
}

void WindowSystem::MessageBox(std::string_view caption, std::string_view text, MessageIcon icon,
                              const std::function<void(const MSG&)>& dispatch) {
    // The host calls this while the box is open. Each call empties the queue through the caller's
    // dispatch, so windows keep painting and timers keep running, and returns when the next timer
    // is due.
    host_->MessageBox(caption, text, icon, [&]() -> std::optional<Millis> {
        MSG msg;
        while (TakeMessage(msg)) {
            // TakeMessage has already cleared the quit flag, so without posting it again the outer
            // loop would never see WM_QUIT.
            if (msg.message == WM_QUIT) {
                // For the loop that the box interrupted.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            dispatch(msg);
        }
        return timers_.NextDue();
    });
}

}  // namespace winsys
