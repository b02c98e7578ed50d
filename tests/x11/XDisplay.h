#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "snake/winsys/Geometry.h"

struct _XDisplay;

namespace x11test {

// A window of the X server, by its id.
using XWindow = unsigned long;

// Pixels as 0x00RRGGBB, row after row.
using Pixels = std::vector<std::uint32_t>;

// The tests' own connection to the X server, used as a person, a window manager's task bar and
// its pager would: to look at windows, their properties and pixels, to type and click through
// XTest, to ask the window manager to activate or close a window. X errors (a window gone while
// it is looked at) make the calls come back empty instead of ending the test. Xlib's headers
// stay in the .cpp: their macros clash with the window system's names.
class XDisplay {
public:
    // The display `name` names, or else DISPLAY; throws when there is none.
    explicit XDisplay(const char* name = nullptr);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool HasWindowManager() const;
    XWindow Root() const;
    // The process at the other end of the connection, the X server, when the display is a local
    // one; 0 otherwise.
    long ServerPid() const;
    // Whether every window that the window manager lists as its own still exists: it has seen
    // each closed one go, and will not take a new window that gets its id for the old one.
    bool WindowManagerSawClosedWindowsGo() const;
    winsys::Size ScreenSize() const;

    // The first window, in the whole tree, whose WM_NAME or _NET_WM_NAME is `name` and, when `pid`
    // is given, whose _NET_WM_PID is `pid` or that names no process; 0 when there is none.
    XWindow FindByName(const std::string& name, std::optional<long> pid = std::nullopt) const;
    // The window's ancestor that is a child of the root: the frame, under a window manager.
    XWindow FrameOf(XWindow window) const;
    // Where the window's inside is on the screen, its X border left out.
    winsys::Rect Bounds(XWindow window) const;
    // Bits per pixel of the screen's windows: 24, or 16 on a display of fewer colours.
    int Depth() const;
    // Where the window is on the screen, its X border included.
    winsys::Rect OuterBounds(XWindow window) const;
    // Mapped, and all its ancestors too.
    bool IsShown(XWindow window) const;

    std::string Text(XWindow window, const std::string& property) const;
    // A property of 32-bit items of the given type ("CARDINAL", "WINDOW", ...).
    std::vector<long> Longs(XWindow window, const std::string& property,
                            const std::string& type) const;
    std::vector<std::string> Atoms(XWindow window, const std::string& property) const;
    std::pair<std::string, std::string> Class(XWindow window) const;  // instance, class
    bool HasNetState(XWindow window, const std::string& state) const;
    long WmState(XWindow window) const;  // 1 normal, 3 iconic, 0 none

    // The window the window manager calls active, and the one that has the keyboard.
    XWindow ActiveWindow() const;
    XWindow KeyboardFocus() const;
    // True when `window` is `ancestor` or lies inside it.
    bool IsInside(XWindow window, XWindow ancestor) const;

    // What the window shows in `area`, in its own coordinates; empty when it cannot be read.
    Pixels Grab(XWindow window, winsys::Rect area) const;

    // Input through XTest, as from the keyboard and the mouse; keys by keysym name ("Up",
    // "Alt_L", "F4").
    bool CanType(const std::string& keysym) const;
    void Key(const std::string& keysym, bool press);
    void Tap(const std::string& keysym);
    void MoveMouse(int x, int y);  // on the screen
    // Gives the window the keyboard itself, as a window manager would, wherever the pointer is.
    void Focus(XWindow window);
    void Button(int button, bool press);
    void SetAutoRepeat(unsigned delay, unsigned interval);
    // NumLock as the keyboard's light shows it; switched by a tap of the Num_Lock key, as a
    // person would, so that the window with the keyboard sees the key.
    bool NumLock() const;
    void SetNumLock(bool on);

    // What a task bar or a pager asks of the window manager, and what the window manager
    // sends a window when its close box is clicked.
    void Activate(XWindow client);
    void RequestClose(XWindow client);
    void SendDeleteWindow(XWindow client);
    void SetMaximized(XWindow client, bool maximized);
    void Iconify(XWindow client);
    void Resize(XWindow client, int width, int height);

    // Takes the window manager's part on a display that has none: from then on, other
    // programs' requests to move or resize their top-level windows come to this connection and
    // wait until granted. False when another program has that part.
    bool HoldWindowRequests();
    // Carries out, as asked, the requests to move or resize windows that wait; how many there
    // were.
    int GrantWindowRequests();

    // A window of the tests' own, placed where it asks; an override-redirect one is out of the
    // window manager's hands.
    XWindow CreateWindow(winsys::Rect bounds, const std::string& name, bool overrideRedirect);
    void Map(XWindow window);
    void Unmap(XWindow window);
    void Destroy(XWindow window);
    // Ends the connection of the program that made the window.
    void KillClient(XWindow window);

    // Waits until the server has handled everything sent so far.
    void Sync() const;

private:
    void SendToRoot(XWindow window, const std::string& message, std::vector<long> data);

    _XDisplay* display_;
};

}  // namespace x11test
