#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "winsys/Geometry.h"

struct _XDisplay;

namespace sdltest {

// A window of the X server, by its id.
using XWindow = unsigned long;

// The tests' own connection to the X server, used as a person and a window manager's tools
// would: to look at windows, read their properties and pixels, and type and click through
// XTest. Xlib's headers stay in the .cpp: their macros clash with the window system's names.
class XDisplay {
public:
    XDisplay();  // the display named by DISPLAY; throws when there is none
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool HasWindowManager() const;
    winsys::Size ScreenSize() const;

    // The first window, in the whole tree, whose WM_NAME is `name`; 0 when there is none.
    XWindow FindByName(const std::string& name) const;
    // The window's ancestor that is a child of the root: the frame, under a window manager.
    XWindow TopOf(XWindow window) const;
    // Where the window is on the screen, outside its X border.
    winsys::Rect Bounds(XWindow window) const;
    bool IsMapped(XWindow window) const;

    std::string Text(XWindow window, const std::string& property) const;
    std::vector<long> Longs(XWindow window, const std::string& property,
                            const std::string& type) const;
    std::vector<std::string> Atoms(XWindow window, const std::string& property) const;
    std::pair<std::string, std::string> Class(XWindow window) const;  // instance, class
    bool HasNetState(XWindow window, const std::string& state) const;
    long WmState(XWindow window) const;  // 1 normal, 3 iconic, 0 none

    // Pixels as 0x00RRGGBB, row after row.
    std::vector<std::uint32_t> Pixels(XWindow window, winsys::Rect area) const;

    // Input through XTest, as from the keyboard and the mouse.
    bool CanType(const std::string& keysym) const;
    void Key(const std::string& keysym, bool press);
    void Tap(const std::string& keysym);
    void MoveMouse(int x, int y);  // on the screen
    void Button(int button, bool press);
    void SetAutoRepeat(unsigned delay, unsigned interval);

    // Requests a window manager and a task bar make.
    void Activate(XWindow client);
    void RequestClose(XWindow client);
    void SetMaximized(XWindow client, bool maximized);
    void Iconify(XWindow client);
    void Resize(XWindow client, int width, int height);

    // A window of the tests' own.
    XWindow CreateWindow(winsys::Rect bounds, const std::string& name, bool overrideRedirect);
    void Map(XWindow window);
    void Unmap(XWindow window);
    void Destroy(XWindow window);
    // Ends the connection of the program that made the window.
    void KillClient(XWindow window);

    // Waits until the server has handled everything sent so far.
    void Sync();

private:
    void SendToRoot(XWindow window, const std::string& message, std::vector<long> data);

    _XDisplay* display_;
};

}  // namespace sdltest
