#include "snake/winsys/win32/Win32Host.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "snake/winsys/RealClock.h"
#include "snake/winsys/WindowSystem.h"
#include "snake/winsys/win32/Win32Icon.h"
#include "snake/winsys/win32/Win32Text.h"

// After the window system's headers: the platform's macros would rename their functions. Its
// ::LRESULT, ::WPARAM and ::LPARAM are long on 32-bit Windows, the window system's int.
#include <windows.h>
#undef CreateWindow
#undef MessageBox

namespace winsys {

struct Win32Host::State {
    struct Window {
        ::HWND hwnd = nullptr;
        HICON icon = nullptr;
        Surface picture;  // lent to the window system
    };

    static ::LRESULT CALLBACK WindowProc(::HWND hwnd, UINT message, ::WPARAM wParam,
                                         ::LPARAM lParam);
    // The platform's messages to a window, as host events.
    ::LRESULT Translate(::HWND hwnd, HostWindow window, UINT message, ::WPARAM wParam,
                        ::LPARAM lParam);
    ::LRESULT HandleApplication(::HWND hwnd, UINT message, ::WPARAM wParam, ::LPARAM lParam);
    void AskToEndSession();
    ::HWND EnsureApplicationWindow(const HostWindowParams& params);
    // The application to its task-bar button, its windows hidden with it; and back.
    void MinimizeApplication();
    void RestoreApplication();
    Window& Find(HostWindow window);
    const Window& Find(HostWindow window) const;
    HostWindow FindByNative(::HWND hwnd) const;
    void Queue(HostEvent event);
    // Lets the window system of the innermost box that is up go on, unless it is going on
    // already; then sets the box's timer for when it has something due next.
    void GoOnWhileBoxIsUp();
    void SetBoxTimer(std::optional<Millis> due);
    // Throws what the window procedure caught, once the platform's call that ran it returned.
    void RethrowCaught();

    HINSTANCE instance = GetModuleHandleW(nullptr);
    std::map<HostWindow, Window> windows;
    std::uint32_t lastWindow = 0;
    ::HWND application = nullptr;
    HICON applicationIcon = nullptr;
    std::deque<HostEvent> events;
    // The show command the process was started with, for the first window shown.
    std::optional<WORD> startupShow;
    bool sessionEnding = false;
    // The message boxes that are up, innermost last, and how many of them are going on now.
    std::vector<const WhileBoxIsUp*> boxes;
    std::vector<HostWindow> hiddenWithApplication;
    std::size_t boxesGoingOn = 0;
    // The 32-bit build's exceptions unwind by tables that cannot pass the platform's frames: what
    // the window procedure catches waits here, and no box goes on meanwhile.
    std::exception_ptr caught;
};

namespace {

constexpr const wchar_t* kWindowClass = L"snake.Window";
constexpr const wchar_t* kApplicationClass = L"snake.Application";
// The application window's timer, while a message box is up.
constexpr UINT_PTR kBoxTimer = 1;

void RegisterClass(const wchar_t* name, WNDPROC procedure, HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // No background brush: the window system paints every pixel of the client area.
    windowClass.lpszClassName = name;
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw std::runtime_error("the window classes cannot be registered: " + LastError());
    }
}

DWORD StyleFor(const HostWindowParams& params) {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (params.sizeable) {
        style |= WS_THICKFRAME;
    }
    if (params.minimizeBox) {
        style |= WS_MINIMIZEBOX;
    }
    if (params.maximizeBox) {
        style |= WS_MAXIMIZEBOX;
    }
    return style;
}

Size ClientSizeOf(::HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return {client.right - client.left, client.bottom - client.top};
}

Point ClientPoint(::LPARAM lParam) {
    return {static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
}

bool IsMinimizeCommand(WORD show) {
    return show == SW_SHOWMINIMIZED || show == SW_MINIMIZE || show == SW_SHOWMINNOACTIVE ||
           show == SW_FORCEMINIMIZE;
}

}  // namespace

::LRESULT CALLBACK Win32Host::State::WindowProc(::HWND hwnd, UINT message, ::WPARAM wParam,
                                                ::LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // The message sent to a window while it is being made carries the host, which it keeps.
    auto* host = reinterpret_cast<State*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (host == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    try {
        // Whichever window the platform asks, the answer is the program's.
        if (message == WM_QUERYENDSESSION) {
            host->AskToEndSession();
            return TRUE;
        }
        if (hwnd == host->application) {
            return host->HandleApplication(hwnd, message, wParam, lParam);
        }
        return host->Translate(hwnd, host->FindByNative(hwnd), message, wParam, lParam);
    } catch (...) {
        if (!host->caught) {
            host->caught = std::current_exception();
        }
        return 0;
    }
}

::LRESULT Win32Host::State::Translate(::HWND hwnd, HostWindow window, UINT message, ::WPARAM wParam,
                                      ::LPARAM lParam) {
    // While the window is being made the window system does not know it yet.
    const bool known = window != HostWindow::None;
    switch (message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP: {
            const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
            // Shift and Ctrl as of the message being handled, as the platform keeps them for it.
            const Modifiers held{GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0,
                                 (HIWORD(lParam) & KF_ALTDOWN) != 0};
            const bool repeat = down && (HIWORD(lParam) & KF_REPEAT) != 0;
            if (known) {
                Queue(KeyEvent{window, down, static_cast<Word>(wParam), held, repeat});
            }
            // Alt+F4 and the window menu's keys stay the platform's.
            if (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) {
                return DefWindowProcW(hwnd, message, wParam, lParam);
            }
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
            if (message == WM_LBUTTONDOWN) {
                SetCapture(hwnd);  // a held scroll bar follows the mouse out of the window
            } else if (message == WM_LBUTTONUP) {
                ReleaseCapture();
            }
            if (known) {
                const MouseAction action = message == WM_LBUTTONDOWN ? MouseAction::Press
                                           : message == WM_LBUTTONUP ? MouseAction::Release
                                                                     : MouseAction::Move;
                Queue(MouseEvent{window, action, ClientPoint(lParam)});
            }
            return 0;
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL: {
            POINT at{static_cast<std::int16_t>(LOWORD(lParam)),
                     static_cast<std::int16_t>(HIWORD(lParam))};
            ScreenToClient(hwnd, &at);
            // Away from the user is positive either way; a sideways wheel scrolls as Shift does.
            const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            const bool sideways =
                message == WM_MOUSEHWHEEL || (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT) != 0;
            if (known && notches != 0) {
                Queue(MouseEvent{window,
                                 MouseAction::Wheel,
                                 {at.x, at.y},
                                 message == WM_MOUSEHWHEEL ? -notches : notches,
                                 sideways});
            }
            return 0;
        }
        case WM_ACTIVATE:
            if (known) {
                Queue(ActivateEvent{window, LOWORD(wParam) != WA_INACTIVE});
            }
            // The platform's own handling gives the activated window the keyboard focus.
            return DefWindowProcW(hwnd, message, wParam, lParam);
        case WM_SYSCOMMAND:
            // The application, not the window, goes to the task bar.
            if ((wParam & 0xFFF0) == SC_MINIMIZE) {
                MinimizeApplication();
                return 0;
            }
            return DefWindowProcW(hwnd, message, wParam, lParam);
        case WM_CLOSE:
            if (known) {
                Queue(CloseEvent{window});
            }
            return 0;
        case WM_SIZE:
            if (known) {
                const ShowState state = wParam == SIZE_MAXIMIZED   ? ShowState::Maximized
                                        : wParam == SIZE_MINIMIZED ? ShowState::Minimized
                                                                   : ShowState::Normal;
                Queue(ResizeEvent{window, ClientSizeOf(hwnd), state});
            }
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the window system paints every pixel; erasing first would flicker
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(hwnd, &paint);
            EndPaint(hwnd, &paint);
            if (known) {
                Queue(ExposeEvent{window});
            }
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

::LRESULT Win32Host::State::HandleApplication(::HWND hwnd, UINT message, ::WPARAM wParam,
                                              ::LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kBoxTimer) {
                GoOnWhileBoxIsUp();
            }
            return 0;
        case WM_SIZE:
            // Restored from its task-bar button.
            if (wParam != SIZE_MINIMIZED) {
                RestoreApplication();
            }
            return 0;
        case WM_ACTIVATE:
            // A click on the task-bar button activates the window the user last worked in.
            if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(hwnd)) {
                const ::HWND last = GetLastActivePopup(hwnd);
                if (last != hwnd && IsWindowVisible(last) && IsWindowEnabled(last)) {
                    SetActiveWindow(last);
                }
            }
            return 0;
        case WM_CLOSE: {
            // Close on the task-bar button's menu closes the window the user works in; before
            // any was active, as after a start minimised, the first one made.
            ::HWND last = GetLastActivePopup(hwnd);
            if (last == hwnd && !windows.empty()) {
                last = windows.begin()->second.hwnd;
            }
            if (last != hwnd) {
                PostMessageW(last, WM_CLOSE, 0, 0);
            }
            return 0;
        }
        case WM_SYSCOLORCHANGE:
            // Every top-level window hears of it; the application's stands for them all.
            Queue(SysColorChangeEvent{});
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void Win32Host::State::Queue(HostEvent event) {
    events.push_back(std::move(event));
    if (!boxes.empty()) {
        SetBoxTimer(0);
    }
}

void Win32Host::State::GoOnWhileBoxIsUp() {
    if (caught) {
        SetBoxTimer(std::nullopt);
        return;
    }
    if (boxes.size() <= boxesGoingOn) {
        return;
    }
    const std::size_t outer = std::exchange(boxesGoingOn, boxes.size());
    std::optional<Millis> due;
    try {
        due = (*boxes.back())();
    } catch (...) {
        boxesGoingOn = outer;
        throw;
    }
    boxesGoingOn = outer;
    SetBoxTimer(events.empty() ? due : std::optional<Millis>(0));
}

void Win32Host::State::SetBoxTimer(std::optional<Millis> due) {
    if (!due || boxes.empty()) {
        KillTimer(application, kBoxTimer);
        return;
    }
    SetTimer(
        application, kBoxTimer,
        static_cast<UINT>(std::clamp<Millis>(*due - RealNow(), USER_TIMER_MINIMUM, 0x7FFFFFFF)),
        nullptr);
}

void Win32Host::State::RethrowCaught() {
    if (caught) {
        std::rethrow_exception(std::exchange(caught, nullptr));
    }
}

void Win32Host::State::AskToEndSession() {
    if (!sessionEnding) {
        sessionEnding = true;
        Queue(EndSessionEvent{});
    }
}

::HWND Win32Host::State::EnsureApplicationWindow(const HostWindowParams& params) {
    if (application != nullptr) {
        return application;
    }
    // No size, so it shows nothing but its task-bar button. Shown without the start-up show
    // command, which is the main window's.
    application = CreateWindowExW(0, kApplicationClass, Widen(params.title).c_str(),
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                                  nullptr, nullptr, instance, this);
    if (application == nullptr) {
        throw std::runtime_error("the application's window cannot be made: " + LastError());
    }
    if (params.icon != nullptr) {
        applicationIcon = SetIconFrom(application, *params.icon);
    }
    SetWindowPos(application, nullptr, 0, 0, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return application;
}

void Win32Host::State::MinimizeApplication() {
    if (application == nullptr || IsIconic(application)) {
        return;
    }
    // The platform hides only the pop-ups a minimised window owns, so the host hides the rest.
    for (const auto& [handle, window] : windows) {
        if (IsWindowVisible(window.hwnd)) {
            ::ShowWindow(window.hwnd, SW_HIDE);
            hiddenWithApplication.push_back(handle);
            Queue(ResizeEvent{handle, ClientSizeOf(window.hwnd), ShowState::Minimized});
        }
    }
    ::ShowWindow(application, SW_MINIMIZE);
}

void Win32Host::State::RestoreApplication() {
    for (const HostWindow handle : std::exchange(hiddenWithApplication, {})) {
        if (const auto found = windows.find(handle); found != windows.end()) {
            const ::HWND hwnd = found->second.hwnd;
            ::ShowWindow(hwnd, SW_SHOW);
            Queue(ResizeEvent{handle, ClientSizeOf(hwnd),
                              IsZoomed(hwnd) ? ShowState::Maximized : ShowState::Normal});
        }
    }
}

Win32Host::State::Window& Win32Host::State::Find(HostWindow window) {
    return const_cast<Window&>(std::as_const(*this).Find(window));
}

const Win32Host::State::Window& Win32Host::State::Find(HostWindow window) const {
    const auto found = windows.find(window);
    if (found == windows.end()) {
        throw HostError::UnknownWindow(window);
    }
    return found->second;
}

HostWindow Win32Host::State::FindByNative(::HWND hwnd) const {
    for (const auto& [handle, window] : windows) {
        if (window.hwnd == hwnd) {
            return handle;
        }
    }
    return HostWindow::None;
}

Win32Host::Win32Host() : state_(std::make_unique<State>()) {
    RegisterClass(kWindowClass, &State::WindowProc, state_->instance);
    RegisterClass(kApplicationClass, &State::WindowProc, state_->instance);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0) {
        state_->startupShow = startup.wShowWindow;
    }
}

Win32Host::~Win32Host() {
    for (const auto& [handle, window] : state_->windows) {
        ::DestroyWindow(window.hwnd);
        if (window.icon != nullptr) {
            DestroyIcon(window.icon);
        }
    }
    if (state_->application != nullptr) {
        ::DestroyWindow(state_->application);
    }
    if (state_->applicationIcon != nullptr) {
        DestroyIcon(state_->applicationIcon);
    }
}

Millis Win32Host::Now() const {
    return RealNow();
}

Pixel Win32Host::SysColor(std::int32_t index) const {
    const COLORREF colour = ::GetSysColor(index);
    return static_cast<Pixel>(GetRValue(colour)) << 16 |
           static_cast<Pixel>(GetGValue(colour)) << 8 | GetBValue(colour);
}

std::string Win32Host::ExecutablePath() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

void Win32Host::Wait(std::optional<Millis> until) {
    if (!state_->events.empty()) {
        return;
    }
    DWORD timeout = INFINITE;
    if (until) {
        timeout = static_cast<DWORD>(std::clamp<Millis>(*until - Now(), 0, INFINITE - 1));
    }
    if (state_->sessionEnding) {
        // Every way of taking messages takes WM_ENDSESSION too, after which the platform ends
        // the process where it stands; the program is to end on its own first. One that waits
        // with nothing due has decided to go on, and hears from the platform again.
        if (until) {
            Sleep(timeout);
            return;
        }
        state_->sessionEnding = false;
    }
    // Wakes for input that is already in the queue, too, not only for input that came since
    // the queue was last looked at.
    MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

std::optional<HostEvent> Win32Host::NextEvent() {
    // Also what a message sent by another of the platform's calls threw.
    state_->RethrowCaught();
    ::MSG msg;
    while (state_->events.empty() && !state_->sessionEnding &&
           PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        state_->RethrowCaught();
    }
    if (state_->events.empty()) {
        return std::nullopt;
    }
    HostEvent event = std::move(state_->events.front());
    state_->events.pop_front();
    return event;
}

HostWindow Win32Host::CreateWindow(const HostWindowParams& params) {
    const ::HWND owner = state_->EnsureApplicationWindow(params);
    const ::HWND hwnd =
        CreateWindowExW(0, kWindowClass, Widen(params.caption).c_str(), StyleFor(params),
                        params.bounds.Left, params.bounds.Top, params.bounds.Width(),
                        params.bounds.Height(), owner, nullptr, state_->instance, state_.get());
    if (hwnd == nullptr) {
        throw std::runtime_error("a window cannot be made: " + LastError());
    }
    State::Window window{hwnd, nullptr, {}};
    // The title bar shows the application's icon.
    if (params.icon != nullptr) {
        window.icon = SetIconFrom(hwnd, *params.icon);
    }
    const auto handle = static_cast<HostWindow>(++state_->lastWindow);
    state_->windows.emplace(handle, window);
    return handle;
}

void Win32Host::ShowWindow(HostWindow window, ShowState state) {
    const ::HWND hwnd = state_->Find(window).hwnd;
    int command = SW_SHOWNORMAL;
    bool minimize = false;
    switch (state) {
        case ShowState::Hidden:
            command = SW_HIDE;
            break;
        case ShowState::Normal:
            break;
        case ShowState::Maximized:
            command = SW_SHOWMAXIMIZED;
            break;
        case ShowState::Minimized:
            minimize = true;
            break;
    }
    // The first window shown opens as the process was told to start.
    if (state != ShowState::Hidden && state_->startupShow) {
        const WORD startup = *std::exchange(state_->startupShow, std::nullopt);
        if (startup == SW_SHOWMAXIMIZED || startup == SW_MAXIMIZE) {
            command = SW_SHOWMAXIMIZED;
        } else if (IsMinimizeCommand(startup)) {
            minimize = true;
        }
    }
    ::ShowWindow(hwnd, minimize ? SW_SHOWNOACTIVATE : command);
    // The application goes to its task-bar button, and the windows it owns with it.
    if (minimize) {
        state_->MinimizeApplication();
    }
}

void Win32Host::SetWindowBounds(HostWindow window, Rect outer) {
    SetWindowPos(state_->Find(window).hwnd, nullptr, outer.Left, outer.Top, outer.Width(),
                 outer.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Host::SetCaption(HostWindow window, std::string_view caption) {
    SetWindowTextW(state_->Find(window).hwnd, Widen(caption).c_str());
}

Margins Win32Host::FrameExtents(HostWindow window) const {
    const ::HWND hwnd = state_->Find(window).hwnd;
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    RECT client{};
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return {origin.x - outer.left, origin.y - outer.top, outer.right - (origin.x + client.right),
            outer.bottom - (origin.y + client.bottom)};
}

LentPixels Win32Host::Pixels(HostWindow window) {
    State::Window& found = state_->Find(window);
    return LendBuffer(found.picture, ClientSizeOf(found.hwnd));
}

void Win32Host::Present(HostWindow window, Rect dirty) {
    const State::Window& found = state_->Find(window);
    const Surface& picture = found.picture;
    dirty = Intersect(dirty, {0, 0, picture.Width(), picture.Height()});
    if (dirty.IsEmpty()) {
        return;
    }
    // The rows that changed, as a picture of their own: 32 bits a pixel, top row first, in the
    // lent memory's own 0x00RRGGBB layout.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.Width();
    info.bmiHeader.biHeight = -dirty.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC dc = GetDC(found.hwnd);
    SetDIBitsToDevice(dc, dirty.Left, dirty.Top, static_cast<DWORD>(dirty.Width()),
                      static_cast<DWORD>(dirty.Height()), dirty.Left, 0, 0,
                      static_cast<UINT>(dirty.Height()), picture.Row(dirty.Top), &info,
                      DIB_RGB_COLORS);
    ReleaseDC(found.hwnd, dc);
}

void Win32Host::DestroyWindow(HostWindow window) {
    const State::Window& found = state_->Find(window);
    const ::HWND hwnd = found.hwnd;
    const HICON icon = found.icon;
    state_->windows.erase(window);
    ::DestroyWindow(hwnd);
    if (icon != nullptr) {
        DestroyIcon(icon);
    }
}

void Win32Host::MessageBox(std::string_view caption, std::string_view text, MessageIcon icon,
                           const WhileBoxIsUp& whileUp) {
    UINT type = MB_OK;
    switch (icon) {
        case MessageIcon::Error:
            type |= MB_ICONERROR;
            break;
        case MessageIcon::Warning:
            type |= MB_ICONWARNING;
            break;
        case MessageIcon::Information:
            type |= MB_ICONINFORMATION;
            break;
    }
    // Modal to the window the user works in, or to the application.
    ::HWND owner = GetActiveWindow();
    if (owner == nullptr) {
        owner = state_->application;
    }
    state_->boxes.push_back(&whileUp);
    state_->SetBoxTimer(0);
    MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), type);
    state_->boxes.pop_back();
    // The box around this one, if any, goes on.
    state_->SetBoxTimer(0);
    state_->RethrowCaught();
}

void* Win32Host::NativeHandle(HostWindow window) const {
    return state_->Find(window).hwnd;
}

void* Win32Host::ApplicationHandle() const {
    return state_->application;
}

WindowSystem& InstallWin32Host() {
    return InstallHost(std::make_unique<Win32Host>());
}

}  // namespace winsys
