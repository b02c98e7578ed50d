/*
 * Looks at windows and sends them input over one X connection, which the constructor opens and the
 * destructor closes. Questions about properties go through Read and those about the window tree
 * through ChildrenOf, both of which copy Xlib's answer into vectors and free the original. A
 * failed request reaches IgnoreError and then shows as a zero status or a null pointer, which the
 * methods turn into an empty value. Methods that change something end in Sync, so the server has
 * handled the request when they return, though a window manager or a program may still have to
 * react.
 */
#include "Screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace e2e {
namespace {

// Windows come and go while the tests look at them: an error about one is an empty answer.
int IgnoreError(Display*, XErrorEvent*) {
    // Xlib ignores this value. What counts is that the handler returns, since Xlib's default one
    // ends the process.
    return 0;
}

// False creates an atom the server does not know yet, so asking for a property nobody has set just
// finds it missing.
Atom AtomOf(Display* display, const std::string& name) {
    return XInternAtom(display, name.c_str(), False);
}

struct Property {
    // Bits per item as the server reports them, 0 when there is no such property. Only 8 fills
    // bytes and only 32 fills longs.
    int format = 0;
    std::vector<unsigned char> bytes;
    std::vector<long> longs;
};

// Reads without deleting the property. The length counts 32-bit units, so at most 65536 * 4 =
// 262144 bytes come back. A property of another type than `type` gives no items.
Property Read(Display* display, XWindow window, Atom property, Atom type) {
    Property result;
    Atom actualType = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, type, &actualType,
                           &result.format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        if (result.format == 32) {
            // Xlib hands out 32-bit items as an array of long, even where long has 64 bits, so the
            // data must be walked as longs and not as 32-bit integers.
            const long* longs = reinterpret_cast<const long*>(data);
            result.longs.assign(longs, longs + count);
        } else if (result.format == 8) {
            result.bytes.assign(data, data + count);
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return result;
}

// `parentOut` is written only when the query succeeds, so callers set it to 0 first and read 0 as
// a window that is gone.
std::vector<XWindow> ChildrenOf(Display* display, XWindow window, XWindow* parentOut = nullptr) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    std::vector<XWindow> result;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
        result.assign(children, children + count);
        if (parentOut != nullptr) {
            *parentOut = parent;
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return result;
}

}  // namespace

void PrintTo(const Area& area, std::ostream* out) {
    *out << area.width << " x " << area.height << " at (" << area.x << ", " << area.y << ")";
}

Screen::Screen() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        throw std::runtime_error("no X display: run the tests through scripts/with-display");
    }
    // The handler holds for the whole process, not just for this connection.
    XSetErrorHandler(IgnoreError);
}

Screen::~Screen() {
    XCloseDisplay(display_);
}

bool Screen::HasWindowManager() const {
    return !Read(display_, DefaultRootWindow(display_),
                 AtomOf(display_, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW)
                .longs.empty();
}

XWindow Screen::FindClient(const std::string& name, long pid) const {
    // Walks the whole tree from the root with a stack, because a window manager may have put the
    // client inside a frame. A window that vanishes meanwhile has no name and no children, and the
    // walk goes on.
    std::vector<XWindow> todo{DefaultRootWindow(display_)};
    while (!todo.empty()) {
        const XWindow window = todo.back();
        todo.pop_back();
        if (Text(window, "WM_NAME") == name) {
            const auto pids = Cardinals(window, "_NET_WM_PID");
            if (pids.empty() || pids[0] == pid) {
                return window;
            }
        }
        const auto children = ChildrenOf(display_, window);
        todo.insert(todo.end(), children.begin(), children.end());
    }
    return 0;
}

XWindow Screen::FrameOf(XWindow window) const {
    const XWindow root = DefaultRootWindow(display_);
    for (;;) {
        XWindow parent = 0;
        ChildrenOf(display_, window, &parent);
        // The root has no parent, and the query on a vanished window leaves 0 here too.
        if (parent == 0) {
            return 0;
        }
        if (parent == root) {
            return window;
        }
        window = parent;
    }
}

Area Screen::OuterBounds(XWindow window) const {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return {};
    }
    // Bounds leaves the border out, so it is added on each side: an inside of 300 x 200 at (100,
    // 50) with a border of 2 gives 304 x 204 at (98, 48).
    const Area inside = Bounds(window);
    const int border = attributes.border_width;
    return {inside.x - border, inside.y - border, inside.width + 2 * border,
            inside.height + 2 * border};
}

Area Screen::Bounds(XWindow window) const {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return {};
    }
    int x = 0;
    int y = 0;
    ::Window child = 0;
    // The position in the attributes is relative to the parent, which may be a frame, so the
    // window's own corner (0, 0) is translated to the root's coordinates instead.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

// IsViewable also needs every ancestor to be mapped: a mapped client in an unmapped frame does not
// count as shown.
bool Screen::IsShown(XWindow window) const {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

std::string Screen::Text(XWindow window, const std::string& property) const {
    // Any type will do, since names come as STRING or as UTF8_STRING. The bytes are returned as
    // they are, without conversion.
    const Property read = Read(display_, window, AtomOf(display_, property), AnyPropertyType);
    return std::string(read.bytes.begin(), read.bytes.end());
}

std::vector<long> Screen::Cardinals(XWindow window, const std::string& property) const {
    return Read(display_, window, AtomOf(display_, property), XA_CARDINAL).longs;
}

std::vector<std::string> Screen::Atoms(XWindow window, const std::string& property) const {
    std::vector<std::string> names;
    for (const long atom : Read(display_, window, AtomOf(display_, property), XA_ATOM).longs) {
        char* name = XGetAtomName(display_, static_cast<Atom>(atom));
        if (name != nullptr) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    return names;
}

std::pair<std::string, std::string> Screen::Class(XWindow window) const {
    XClassHint hint{};
    if (XGetClassHint(display_, window, &hint) == 0) {
        return {};
    }
    std::pair<std::string, std::string> names{hint.res_name, hint.res_class};
    XFree(hint.res_name);
    XFree(hint.res_class);
    return names;
}

XWindow Screen::ActiveWindow() const {
    const auto active = Read(display_, DefaultRootWindow(display_),
                             AtomOf(display_, "_NET_ACTIVE_WINDOW"), XA_WINDOW)
                            .longs;
    return active.empty() ? 0 : static_cast<XWindow>(active[0]);
}

// The focus can be a window inside the client, which is why IsInside exists. It can also be None
// or PointerRoot, which are no real windows.
XWindow Screen::KeyboardFocus() const {
    ::Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(display_, &focus, &revertTo);
    return focus;
}

bool Screen::IsInside(XWindow window, XWindow ancestor) const {
    const XWindow root = DefaultRootWindow(display_);
    while (window != 0 && window != root) {
        if (window == ancestor) {
            return true;
        }
        XWindow parent = 0;
        ChildrenOf(display_, window, &parent);
        window = parent;
    }
    return false;
}

// The server refuses a window that is not viewable or an area that reaches outside it, and the
// result is then empty. Otherwise pixel (x, y) is at index y * width + x.
Pixels Screen::Grab(XWindow window, Area area) const {
    XImage* image = XGetImage(display_, window, area.x, area.y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    Pixels pixels;
    pixels.reserve(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            // Drops whatever lies above the 24 colour bits, so that pixels compare equal to plain
            // 0x00RRGGBB values.
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return pixels;
}

// Finds the physical key but presses no modifier: "A" and "a" lead to the same key. A pressed key
// stays down until a call with `press` false, as Tap makes.
void Screen::Key(const std::string& keysym, bool press) {
    const KeySym sym = XStringToKeysym(keysym.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display_, sym);
    if (code == 0) {
        throw std::invalid_argument("no key on this keyboard gives " + keysym);
    }
    XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
    Sync();
}

void Screen::Tap(const std::string& keysym) {
    Key(keysym, true);
    Key(keysym, false);
}

void Screen::SendToRoot(XWindow window, const std::string& message, std::vector<long> data) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = AtomOf(display_, message);
    event.xclient.format = 32;
    // A format 32 message carries exactly five longs. Shorter data is filled with zeros, so {0, 2}
    // becomes {0, 2, 0, 0, 0}, and the copy cannot run past the event.
    data.resize(5, 0);
    std::copy(data.begin(), data.end(), event.xclient.data.l);
    // The event goes to the root, with the masks a window manager listens with there; the client
    // it is about is named only in the event's window field.
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    Sync();
}

// Source 2: a pager or a task bar, which pass on a person's own request.
void Screen::Activate(XWindow client) {
    SendToRoot(client, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
}

// Here the time comes first and the source second, the other way round from Activate.
void Screen::RequestClose(XWindow client) {
    SendToRoot(client, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
}

void Screen::SendDeleteWindow(XWindow client) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = client;
    event.xclient.message_type = AtomOf(display_, "WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(AtomOf(display_, "WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty mask the event goes to the program that created the window, past the window
    // manager.
    XSendEvent(display_, client, False, NoEventMask, &event);
    Sync();
}

// The window stays invisible until Map is called.
XWindow Screen::CreateWindow(Area bounds, const std::string& name) {
    XSetWindowAttributes attributes{};
    attributes.background_pixel = WhitePixel(display_, DefaultScreen(display_));
    const XWindow window =
        XCreateWindow(display_, DefaultRootWindow(display_), bounds.x, bounds.y,
                      static_cast<unsigned>(bounds.width), static_cast<unsigned>(bounds.height), 0,
                      CopyFromParent, InputOutput, nullptr, CWBackPixel, &attributes);
    XStoreName(display_, window, name.c_str());
    XSizeHints hints{};
    // Marks position and size as chosen by the user, which window managers tend to respect more
    // than a program's own wish.
    hints.flags = USPosition | USSize;
    hints.x = bounds.x;
    hints.y = bounds.y;
    hints.width = bounds.width;
    hints.height = bounds.height;
    XSetWMNormalHints(display_, window, &hints);
    XWMHints wmHints{};
    wmHints.flags = InputHint;
    wmHints.input = True;
    XSetWMHints(display_, window, &wmHints);
    Sync();
    return window;
}

void Screen::Map(XWindow window) {
    XMapRaised(display_, window);
    Sync();
}

void Screen::Destroy(XWindow window) {
    XDestroyWindow(display_, window);
    Sync();
}

void Screen::Sync() const {
    // Waits until the server has handled everything sent so far, errors included. False keeps the
    // events already queued.
    XSync(display_, False);
}

}  // namespace e2e
