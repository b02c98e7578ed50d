#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

struct _XDisplay;

namespace e2e {

// A window of the X server, by its id.
using XWindow = unsigned long;

// A rectangle on the screen or in a window: its top-left corner and its size.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Area&, const Area&) = default;
};
void PrintTo(const Area& area, std::ostream* out);

// Pixels as 0x00RRGGBB, row after row.
using Pixels = std::vector<std::uint32_t>;

// The tests' own connection to the X server, used as a person, a window manager's task bar and
// its pager would: to look at windows and their pixels, to type through XTest, to ask the window
// manager to activate or close a window. X errors (a window gone while it is looked at) make
// the calls come back empty instead of ending the test. Xlib's headers stay in the .cpp.
class Screen {
public:
    Screen();  // the display named by DISPLAY; throws when there is none
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    bool HasWindowManager() const;

    // The top-level client window named `name` whose _NET_WM_PID is `pid`, or that names no
    // process; 0 when there is none.
    XWindow FindClient(const std::string& name, long pid) const;
    // The window's ancestor that is a child of the root: the frame, under a window manager.
    XWindow FrameOf(XWindow window) const;
    // Where the window is on the screen, its X border included.
    Area OuterBounds(XWindow window) const;
    // Where the window's inside is on the screen.
    Area Bounds(XWindow window) const;
    bool IsShown(XWindow window) const;

    std::string Text(XWindow window, const std::string& property) const;
    std::vector<long> Cardinals(XWindow window, const std::string& property) const;
    std::vector<std::string> Atoms(XWindow window, const std::string& property) const;
    std::pair<std::string, std::string> Class(XWindow window) const;  // instance, class

    // The window the window manager calls active, and the one that has the keyboard.
    XWindow ActiveWindow() const;
    XWindow KeyboardFocus() const;
    // True when `window` is `ancestor` or lies inside it.
    bool IsInside(XWindow window, XWindow ancestor) const;

    // What the window shows in `area`, in its own coordinates; empty when it cannot be read.
    Pixels Grab(XWindow window, Area area) const;

    // Keys through XTest, as from the keyboard, by keysym name ("Up", "Alt_L", "F4").
    void Key(const std::string& keysym, bool press);
    void Tap(const std::string& keysym);

    // What a task bar or a pager asks of the window manager, and what the window manager
    // sends a window when its close box is clicked.
    void Activate(XWindow client);
    void RequestClose(XWindow client);
    void SendDeleteWindow(XWindow client);

    // A window of the tests' own, managed by the window manager, placed where it asks.
    XWindow CreateWindow(Area bounds, const std::string& name);
    void Map(XWindow window);
    void Destroy(XWindow window);

private:
    void SendToRoot(XWindow window, const std::string& message, std::vector<long> data);
    void Sync() const;

    _XDisplay* display_;
};

}  // namespace e2e
