/*
 * Drives and inspects an X server over one Xlib connection, which the constructor opens and the
 * destructor closes. Property questions go through Read, and walks over the window tree go through
 * ChildrenOf; both copy what Xlib returns and free it, so callers own plain vectors. Input, window
 * changes and messages to the window manager end in Sync, so the server has handled them on
 * return, though another program may not have reacted yet. Failed requests are swallowed by one
 * error handler, so success has to be read from return values or by asking the server again.
 */
#include "XDisplay.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace x11test {
namespace {

// Windows come and go while the tests look at them; a request about one that has just gone
// fails (BadWindow), and that is an empty answer, not a reason to end the test program, which
// is what Xlib's own handler would do.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// False lets the server make an atom that does not exist yet, so an unknown property name gives a
// valid atom that simply matches nothing.
Atom AtomOf(Display* display, const std::string& name) {
    return XInternAtom(display, name.c_str(), False);
}

// One property as read: `format` is the item size in bits, and at most one of the vectors is
// filled, bytes for 8 and longs for 32. Both stay empty for a missing property, another type or
// 16-bit items.
struct Property {
    int format = 0;
    std::vector<unsigned char> bytes;
    std::vector<long> longs;
};

Property Read(Display* display, XWindow window, Atom property, Atom type) {
    Property result;
    Atom actualType = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most 65536 longs or 262144 bytes come back. When the
    // property has another type than the one asked for, Xlib reports zero items and the result is
    // empty.
    if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, type, &actualType,
                           &result.format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        // Xlib hands over 32-bit items as C longs, which take 8 bytes each on 64-bit Linux, so
        // they must be read as long and not as a 32-bit type.
        if (result.format == 32) {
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

// The window's children; `parentOut`, when given, gets its parent, and stays as it was when
// the window is gone.
std::vector<XWindow> ChildrenOf(Display* display, XWindow window, XWindow* parentOut = nullptr) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    std::vector<XWindow> result;
    // The children come in stacking order, the bottom one first. A window without any gives a null
    // list and a count of 0, which assigns nothing.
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

XDisplay::XDisplay(const char* name) : display_(XOpenDisplay(name)) {
    if (display_ == nullptr) {
        throw std::runtime_error("no X display: run the tests through scripts/with-display");
    }
    // The handler belongs to the whole process, not to this connection, so it also covers other
    // Xlib connections in the test program.
    XSetErrorHandler(IgnoreErrors);
}

// Closing also destroys the windows made through CreateWindow and gives up the hold taken by
// HoldWindowRequests.
XDisplay::~XDisplay() {
    XCloseDisplay(display_);
}

XWindow XDisplay::Root() const {
    return DefaultRootWindow(display_);
}

long XDisplay::ServerPid() const {
    ucred peer{};
    socklen_t size = sizeof peer;
    // The kernel keeps the credentials of the process at the other end of a Unix socket, so
    // nothing is asked of the server itself.
    if (getsockopt(ConnectionNumber(display_), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
        return 0;
    }
    return peer.pid;
}

bool XDisplay::HasWindowManager() const {
    return !Longs(DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK", "WINDOW").empty();
}

// An empty or missing list gives true. A listed window that is gone makes XGetWindowAttributes
// return 0, and one such window is enough for false.
bool XDisplay::WindowManagerSawClosedWindowsGo() const {
    const auto managed = Longs(DefaultRootWindow(display_), "_NET_CLIENT_LIST", "WINDOW");
    return std::all_of(managed.begin(), managed.end(), [&](long window) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display_, static_cast<XWindow>(window), &attributes) != 0;
    });
}

winsys::Size XDisplay::ScreenSize() const {
    return {DisplayWidth(display_, DefaultScreen(display_)),
            DisplayHeight(display_, DefaultScreen(display_))};
}

// Walks the tree depth first with a stack. As children are pushed bottom to top and taken from the
// back, the topmost child and everything in it are looked at before its lower siblings.
XWindow XDisplay::FindByName(const std::string& name, std::optional<long> pid) const {
    std::vector<XWindow> todo{DefaultRootWindow(display_)};
    while (!todo.empty()) {
        const XWindow window = todo.back();
        todo.pop_back();
        // Read as it stands: WM_NAME may be of a text type other than STRING. Some windows
        // are named in _NET_WM_NAME only.
        if (Text(window, "WM_NAME") == name || Text(window, "_NET_WM_NAME") == name) {
            if (!pid) {
                return window;
            }
            const auto pids = Longs(window, "_NET_WM_PID", "CARDINAL");
            if (pids.empty() || pids[0] == *pid) {
                return window;
            }
        }
        // A window that matches by name but belongs to another process still has its children
        // searched.
        const auto children = ChildrenOf(display_, window);
        todo.insert(todo.end(), children.begin(), children.end());
    }
    return 0;
}

// Climbs one parent at a time. A window directly under the root is its own frame; the root itself,
// or a window that is gone, ends with parent 0 and gives 0.
XWindow XDisplay::FrameOf(XWindow window) const {
    const XWindow root = DefaultRootWindow(display_);
    for (;;) {
        XWindow parent = 0;
        ChildrenOf(display_, window, &parent);
        if (parent == 0) {
            return 0;
        }
        if (parent == root) {
            return window;
        }
        window = parent;
    }
}

winsys::Rect XDisplay::Bounds(XWindow window) const {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return {};
    }
    int x = 0;
    int y = 0;
    ::Window child = 0;
    // The attributes' x and y are relative to the parent, which may be a frame, so the inner
    // corner (0, 0) is translated to the root instead. A 100 x 50 window whose corner lands on
    // (30, 40) gives 30, 40, 130, 90.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, x + attributes.width, y + attributes.height};
}

winsys::Rect XDisplay::OuterBounds(XWindow window) const {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return {};
    }
    const winsys::Rect inside = Bounds(window);
    // Width and height in X leave the border out, so it is added on each side: with a border of 2,
    // the 30, 40, 130, 90 of Bounds becomes 28, 38, 132, 92.
    const int border = attributes.border_width;
    return {inside.Left - border, inside.Top - border, inside.Right + border,
            inside.Bottom + border};
}

bool XDisplay::IsShown(XWindow window) const {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// Gives the raw bytes whatever the text type, with no conversion of encoding; a missing property
// reads as an empty string.
std::string XDisplay::Text(XWindow window, const std::string& property) const {
    const Property read = Read(display_, window, AtomOf(display_, property), AnyPropertyType);
    return std::string(read.bytes.begin(), read.bytes.end());
}

std::vector<long> XDisplay::Longs(XWindow window, const std::string& property,
                                  const std::string& type) const {
    return Read(display_, window, AtomOf(display_, property), AtomOf(display_, type)).longs;
}

std::vector<std::string> XDisplay::Atoms(XWindow window, const std::string& property) const {
    std::vector<std::string> names;
    for (const long atom : Longs(window, property, "ATOM")) {
        char* name = XGetAtomName(display_, static_cast<Atom>(atom));
        if (name != nullptr) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    return names;
}

std::pair<std::string, std::string> XDisplay::Class(XWindow window) const {
    XClassHint hint{};
    if (XGetClassHint(display_, window, &hint) == 0) {
        return {};
    }
    // Xlib allocates both strings, so they are copied before being freed.
    std::pair<std::string, std::string> names{hint.res_name, hint.res_class};
    XFree(hint.res_name);
    XFree(hint.res_class);
    return names;
}

// `state` is the full atom name, such as "_NET_WM_STATE_FULLSCREEN".
bool XDisplay::HasNetState(XWindow window, const std::string& state) const {
    const auto states = Atoms(window, "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), state) != states.end();
}

long XDisplay::WmState(XWindow window) const {
    // The property's type has the same name as the property. Its first item is the state.
    const auto state = Longs(window, "WM_STATE", "WM_STATE");
    return state.empty() ? 0 : state[0];
}

XWindow XDisplay::ActiveWindow() const {
    const auto active = Longs(DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", "WINDOW");
    return active.empty() ? 0 : static_cast<XWindow>(active[0]);
}

// Besides a window this can be 0 for no focus or 1 for PointerRoot, where the keyboard follows the
// pointer. IsInside copes with both: asking for the parent of 1 fails and leaves 0, which ends its
// loop.
XWindow XDisplay::KeyboardFocus() const {
    ::Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(display_, &focus, &revertTo);
    return focus;
}

// The climb stops at the root before comparing it, so the root as `ancestor` gives false. A window
// that goes away on the way does too.
bool XDisplay::IsInside(XWindow window, XWindow ancestor) const {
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

int XDisplay::Depth() const {
    return DefaultDepth(display_, DefaultScreen(display_));
}

Pixels XDisplay::Grab(XWindow window, winsys::Rect area) const {
    // The server refuses the request when the window is not viewable or the area reaches outside
    // it, and the image is then null.
    XImage* image =
        XGetImage(display_, window, area.Left, area.Top, static_cast<unsigned>(area.Width()),
                  static_cast<unsigned>(area.Height()), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    Pixels pixels;
    pixels.reserve(static_cast<std::size_t>(area.Width()) *
                   static_cast<std::size_t>(area.Height()));
    for (int y = 0; y < area.Height(); ++y) {
        for (int x = 0; x < area.Width(); ++x) {
            // Drops the top byte, which can hold alpha in a 32-bit deep window: 0xFF102030 becomes
            // 0x102030. The pixel at x, y lands at index y * width + x.
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return pixels;
}

bool XDisplay::CanType(const std::string& keysym) const {
    const KeySym sym = XStringToKeysym(keysym.c_str());
    return sym != NoSymbol && XKeysymToKeycode(display_, sym) != 0;
}

// Sends the bare key without modifiers: on a usual layout "A" and "a" are the same key, so Shift
// has to be pressed separately. An unknown name or a keysym without a key throws before anything
// is sent.
void XDisplay::Key(const std::string& keysym, bool press) {
    const KeySym sym = XStringToKeysym(keysym.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display_, sym);
    if (code == 0) {
        throw std::invalid_argument("no key on this keyboard gives " + keysym);
    }
    // The last argument of the XTest calls is a delay in milliseconds, and CurrentTime is 0, so
    // the event happens at once.
    XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
    Sync();
}

void XDisplay::Tap(const std::string& keysym) {
    Key(keysym, true);
    Key(keysym, false);
}

void XDisplay::MoveMouse(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    Sync();
}

void XDisplay::Focus(XWindow window) {
    // The server refuses a window that is not viewable, and the focus then stays where it was. If
    // the window is hidden later, the focus reverts to PointerRoot.
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    Sync();
}

// Buttons count as X does: 1 left, 2 middle, 3 right, 4 and 5 the wheel.
void XDisplay::Button(int button, bool press) {
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), press ? True : False,
                         CurrentTime);
    Sync();
}

// Both times are in milliseconds. Repeating is switched on as well, since the rate has no effect
// while it is off.
void XDisplay::SetAutoRepeat(unsigned delay, unsigned interval) {
    XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, delay, interval);
    XAutoRepeatOn(display_);
    Sync();
}

bool XDisplay::NumLock() const {
    XkbStateRec state;
    if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success) {
        throw std::runtime_error("cannot read the keyboard's state");
    }
    // Which modifier bit carries NumLock depends on the keymap, so it is looked up; it is often
    // Mod2, 0x10. Without a Num_Lock modifier the mask is 0 and the answer is false.
    return (state.locked_mods & XkbKeysymToModifiers(display_, XK_Num_Lock)) != 0;
}

void XDisplay::SetNumLock(bool on) {
    // The key toggles, so it is tapped only when the state differs. Tap syncs, so the second
    // reading already sees its effect.
    if (NumLock() != on) {
        Tap("Num_Lock");
    }
    if (NumLock() != on) {
        throw std::runtime_error("the Num_Lock key does not switch NumLock on this keyboard");
    }
}

void XDisplay::SendToRoot(XWindow window, const std::string& message, std::vector<long> data) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = AtomOf(display_, message);
    event.xclient.format = 32;
    // A format 32 message carries exactly five longs: shorter data is filled up with zeros, and
    // anything beyond five is cut, which keeps the copy within the event.
    data.resize(5, 0);
    std::copy(data.begin(), data.end(), event.xclient.data.l);
    // Window managers listen on the root with these masks, so the message goes there while its
    // `window` field names the window meant.
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    Sync();
}

// Source 2 is a pager or a task bar: what a person's own request is passed on by.
void XDisplay::Activate(XWindow client) {
    SendToRoot(client, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
}

void XDisplay::RequestClose(XWindow client) {
    // Here the time comes first and the source second, the other way round from
    // _NET_ACTIVE_WINDOW.
    SendToRoot(client, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
}

void XDisplay::SendDeleteWindow(XWindow client) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = client;
    event.xclient.message_type = AtomOf(display_, "WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(AtomOf(display_, "WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the program that created the
    // window. That program decides what to do, so the window may still exist on return.
    XSendEvent(display_, client, False, NoEventMask, &event);
    Sync();
}

void XDisplay::SetMaximized(XWindow client, bool maximized) {
    // The first item is the action, 1 to add and 0 to remove. Both directions go in one message,
    // so the window manager can change them together; the final 2 is the source.
    SendToRoot(
        client, "_NET_WM_STATE",
        {maximized ? 1 : 0, static_cast<long>(AtomOf(display_, "_NET_WM_STATE_MAXIMIZED_VERT")),
         static_cast<long>(AtomOf(display_, "_NET_WM_STATE_MAXIMIZED_HORZ")), 2});
}

void XDisplay::Iconify(XWindow client) {
    XIconifyWindow(display_, client, DefaultScreen(display_));
    Sync();
}

void XDisplay::Resize(XWindow client, int width, int height) {
    // When a window manager or HoldWindowRequests redirects the request, the window may still have
    // its old size after the Sync.
    XResizeWindow(display_, client, static_cast<unsigned>(width), static_cast<unsigned>(height));
    Sync();
}

bool XDisplay::HoldWindowRequests() {
    const ::Window root = DefaultRootWindow(display_);
    XSelectInput(display_, root, SubstructureRedirectMask);
    XWindowAttributes attributes{};
    // Only one connection may select this mask on the root. A refusal arrives as an error that
    // IgnoreErrors drops, so the mask is read back to learn whether it was taken.
    return XGetWindowAttributes(display_, root, &attributes) != 0 &&
           (attributes.your_event_mask & SubstructureRedirectMask) != 0;
}

int XDisplay::GrantWindowRequests() {
    // Brings requests already made into the local queue, as XCheckTypedEvent does not wait for new
    // ones.
    Sync();
    int granted = 0;
    XEvent event;
    while (XCheckTypedEvent(display_, ConfigureRequest, &event)) {
        const XConfigureRequestEvent& request = event.xconfigurerequest;
        XWindowChanges changes{};
        changes.x = request.x;
        changes.y = request.y;
        changes.width = request.width;
        changes.height = request.height;
        changes.border_width = request.border_width;
        changes.sibling = request.above;
        changes.stack_mode = request.detail;
        // The value mask limits the change to what was asked: with width and height alone, the x
        // and y copied above are ignored. The redirect does not apply to the connection that holds
        // it, so this call takes effect and raises no new request.
        XConfigureWindow(display_, request.window, static_cast<unsigned>(request.value_mask),
                         &changes);
        ++granted;
    }
    Sync();
    return granted;
}

// The window stays hidden until Map. With no X border, its Bounds and OuterBounds agree.
XWindow XDisplay::CreateWindow(winsys::Rect bounds, const std::string& name,
                               bool overrideRedirect) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = overrideRedirect ? True : False;
    attributes.background_pixel = BlackPixel(display_, DefaultScreen(display_));
    const XWindow window = XCreateWindow(
        display_, DefaultRootWindow(display_), bounds.Left, bounds.Top,
        static_cast<unsigned>(bounds.Width()), static_cast<unsigned>(bounds.Height()), 0,
        CopyFromParent, InputOutput, nullptr, CWOverrideRedirect | CWBackPixel, &attributes);
    XStoreName(display_, window, name.c_str());
    // Asked for by the user, so a window manager puts it where it asks and not where it likes.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = bounds.Left;
    hints.y = bounds.Top;
    hints.width = bounds.Width();
    hints.height = bounds.Height();
    XSetWMNormalHints(display_, window, &hints);
    XWMHints wmHints{};
    wmHints.flags = InputHint;
    // Tells the window manager that the window wants the keyboard given to it.
    wmHints.input = True;
    XSetWMHints(display_, window, &wmHints);
    Sync();
    return window;
}

void XDisplay::Map(XWindow window) {
    XMapRaised(display_, window);
    Sync();
}

void XDisplay::Unmap(XWindow window) {
    XUnmapWindow(display_, window);
    Sync();
}

void XDisplay::Destroy(XWindow window) {
    XDestroyWindow(display_, window);
    Sync();
}

// Not for windows from CreateWindow: they belong to this connection, which would itself be ended.
void XDisplay::KillClient(XWindow window) {
    XKillClient(display_, window);
    Sync();
}

void XDisplay::Sync() const {
    // False keeps the events that have arrived in the queue; with True, requests waiting for
    // GrantWindowRequests would be thrown away.
    XSync(display_, False);
}

}  // namespace x11test
