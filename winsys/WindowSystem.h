#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "snake/winsys/DeviceContext.h"
#include "snake/winsys/Export.h"
#include "snake/winsys/Host.h"
#include "snake/winsys/Messages.h"
#include "snake/winsys/Surface.h"
#include "snake/winsys/TimerQueue.h"

namespace winsys {

struct ScrollBarLayout;

enum class WindowKind : std::uint8_t {
    TopLevel,     // a window of the host, with a frame
    Child,        // inside its parent's client area
    MessageOnly,  // receives messages, shows nothing
};

enum class ScrollBar : std::uint8_t { Horizontal, Vertical };

struct ScrollInfo {
    std::int32_t min = 0;
    std::int32_t max = 0;   // the last position of the range
    std::int32_t page = 0;  // how much of the range shows
    std::int32_t pos = 0;
    friend bool operator==(const ScrollInfo&, const ScrollInfo&) = default;
};

// A window to create. A child's bounds lie in its parent's client area; the other fields of
// HostWindowParams are for top-level windows only, whose bounds are the frame's outer edge.
struct WindowParams : HostWindowParams {
    WindowKind kind = WindowKind::Child;
    HWND parent = HWND::Null;  // for a child window
    bool visible = false;
    WindowHandler* handler = nullptr;
};

struct PaintStruct {
    DeviceContext dc;  // the window's client area, clipped to what needs painting
    Rect rcPaint;      // what needs painting, in client coordinates
    bool fErase = false;
};

// The window system of the process: windows in a tree, one message queue, timers, painting,
// keyboard focus and activation. Everything runs on the thread that drives the queue.
class SNAKE_EXPORT WindowSystem {
public:
    static constexpr std::size_t kMaxTimers = 10000;
    static constexpr UINT kMinTimerInterval = 10;
    static constexpr UINT kMaxTimerInterval = 0x7FFFFFFF;
    // A scroll-bar button or track held down repeats its scroll first after the delay, then
    // once per interval.
    static constexpr UINT kScrollRepeatDelay = 250;
    static constexpr UINT kScrollRepeatInterval = 50;

    explicit WindowSystem(std::unique_ptr<Host> host);
    ~WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    // Windows
    HWND CreateWindow(const WindowParams& params);  // sends WM_CREATE
    void DestroyWindow(HWND hwnd);                  // children first; each gets WM_DESTROY
    bool IsWindow(HWND hwnd) const;
    bool IsWindowVisible(HWND hwnd) const;  // it and every ancestor shown
    void ShowWindow(HWND hwnd, ShowState state);
    ShowState GetShowState(HWND hwnd) const;
    // Asks the window first (WM_WINDOWPOSCHANGING), which may refuse a new size; then moves and
    // sizes it and tells it (WM_WINDOWPOSCHANGED, and WM_SIZE when the client size changed).
    bool SetWindowPos(HWND hwnd, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                      UINT flags);
    Rect GetWindowRect(HWND hwnd) const;  // child: in the parent's client area; top-level: outer
    Rect GetClientRect(HWND hwnd) const;  // always at (0, 0)
    // The caption in a top-level window's title bar; other windows show no text.
    void SetWindowText(HWND hwnd, std::string_view text);

    // Scroll bars of a top-level window; a shown bar takes room from the client area, as thick
    // as the system metrics SM_CXVSCROLL and SM_CYHSCROLL say.
    void ShowScrollBar(HWND hwnd, ScrollBar bar, bool show);
    bool IsScrollBarShown(HWND hwnd, ScrollBar bar) const;
    void SetScrollInfo(HWND hwnd, ScrollBar bar, const ScrollInfo& info);
    ScrollInfo GetScrollInfo(HWND hwnd, ScrollBar bar) const;

    // Painting
    void InvalidateRect(HWND hwnd, const Rect* rect, bool erase);
    void ValidateRect(HWND hwnd);
    bool HasUpdate(HWND hwnd) const;
    PaintStruct BeginPaint(HWND hwnd);
    // Hands the painted area of the top-level surface to the host, in one piece.
    void EndPaint(HWND hwnd, const PaintStruct& paint);

    // Focus and activation
    HWND SetFocus(HWND hwnd);  // returns the window that had the focus
    HWND GetFocus() const { return focus_; }
    HWND GetActiveWindow() const { return active_; }
    // Whether Shift, Ctrl or Alt was held at the moment of the input message taken last from
    // the queue, however far the keyboard has gone on since.
    bool IsKeyDown(Word key) const;

    // Timers: at most one tick pending each; missed ticks are not made up.
    // Returns 0 when no timer can be had.
    std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, UINT elapse);
    bool KillTimer(HWND hwnd, std::uintptr_t id);
    std::size_t TimerCount() const { return timers_.Count(); }

    // Messages
    LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void PostQuitMessage(int exitCode);
    // Takes the next message, waiting through the host without using the processor; false for
    // WM_QUIT. Order: posted messages and input, then a repaint, then a timer tick.
    bool GetMessage(MSG& msg);
    // Takes the next message if there is one now; never waits.
    bool PeekMessage(MSG& msg);
    LRESULT DispatchMessage(const MSG& msg);
    // What a window does with a message it does not handle itself.
    LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Modal. While it is up the windows go on ticking and painting where the host's box allows:
    // what falls due is handed to `dispatch`.
    void MessageBox(std::string_view caption, std::string_view text, MessageIcon icon,
                    const std::function<void(const MSG&)>& dispatch);
    // The program's executable file, as the host tells it; empty where it cannot.
    std::string ExecutablePath() const { return host_->ExecutablePath(); }
    // The system's colour for a COLOR_* index, as the host tells it.
    Pixel SysColor(std::int32_t index) const { return host_->SysColor(index); }

private:
    struct Window;
    class ScrollRepeat;
    // A posted message. Input carries the keys held at its moment; a key is addressed, to the
    // window with the focus, only when it is taken.
    struct Posted {
        MSG msg;
        std::optional<Modifiers> held;
    };

    Window* Find(HWND hwnd);
    const Window* Find(HWND hwnd) const;
    Window& Get(HWND hwnd);
    const Window& Get(HWND hwnd) const;
    Window* TopLevelOf(HWND hwnd);
    const Window* TopLevelOf(HWND hwnd) const;
    HWND FindByHost(HostWindow host) const;

    Point ClientOriginInSurface(const Window& window) const;
    Rect VisibleClientInSurface(const Window& window) const;
    Rect ClientRectOf(const Window& window) const;
    void InvalidateTree(Window& window, const Rect& rect, bool erase);
    // The host's client area that the window's bounds leave inside its frame.
    static Size ClientSizeOf(const Window& window);
    // The memory to paint the window into, asked of the host once per round of painting.
    Surface& PixelsOf(Window& top);
    // After the host lent other memory: everything again, scroll bars and corner included.
    void RepaintAll(Window& top);

    Rect ScrollBarArea(const Window& window, ScrollBar bar) const;
    ScrollBarLayout MeasureScrollBar(const Window& window, ScrollBar bar) const;
    void PaintScrollBars(Window& window);
    void PaintScrollBar(Window& window, ScrollBar bar);
    void RedrawScrollBar(Window& window, ScrollBar bar);
    void PresentWhenComplete(Window& top);
    void ApplyClientSize(Window& window, Size client, ShowState state);
    // Sends WM_WINDOWPOSCHANGED with the window's bounds as they are, then WM_SIZE unless
    // `flags` hold SWP_NOSIZE.
    void TellPosChanged(HWND hwnd, UINT flags, WPARAM sizeType);

    void PumpHostEvents();
    void TranslateHostEvent(const HostEvent& event);
    void EndSession();
    // Everything shown is painted again, in the system's colours as they are now.
    void RepaintAll();
    void HandleScrollMouse(Window& window, const MouseEvent& mouse);
    void ScrollByWheel(Window& window, const MouseEvent& mouse);
    void PressScrollBar(Window& window, Point at);
    void MoveScrollPress(Window& window, Point at);
    // Lets go of the scroll bar the window's mouse press holds: released by the mouse, or
    // given up because the window lost the mouse.
    void EndScrollPress(Window& window, bool released);
    void RepeatScrollPress(HWND hwnd);
    void PostScroll(const Window& window, ScrollBar bar, UINT code, std::int32_t pos);
    bool TakeMessage(MSG& msg);
    HWND FindInvalidWindow() const;
    HWND FindInvalidIn(const Window& window) const;

    std::unique_ptr<Host> host_;
    std::vector<std::unique_ptr<Window>> windows_;  // indexed by handle - 1; handles are not reused
    std::vector<HWND> topLevels_;
    TimerQueue timers_{kMaxTimers};
    std::deque<Posted> posted_;
    // Where the timers of held scroll bars tick: a window of the system's own, so that their
    // ticks never reach a window's handler. Made when a bar is first held.
    std::unique_ptr<ScrollRepeat> scrollRepeat_;
    HWND scrollRepeatWindow_ = HWND::Null;
    HWND focus_ = HWND::Null;
    HWND active_ = HWND::Null;
    Modifiers held_;  // as of the input message taken last
    bool quit_ = false;
    int exitCode_ = 0;
};

// The process's window system. Without an installed host it runs on a headless one, so that a
// control lives in a plain program (nothing ticks there: no loop runs).
SNAKE_EXPORT WindowSystem& System();
// Replaces the window system with one on `host`. Done before any window exists: by main for the
// real screen, by each test for a headless host of its own.
SNAKE_EXPORT WindowSystem& InstallHost(std::unique_ptr<Host> host);

}  // namespace winsys
