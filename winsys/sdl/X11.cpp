#include "snake/winsys/sdl/X11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "snake/winsys/RealClock.h"

namespace winsys::x11 {
namespace {

struct Handle {
    Display* display = nullptr;
    ::Window window = 0;
};

std::optional<Handle> HandleOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return Handle{info.info.x11.display, info.info.x11.window};
}

Atom AtomOf(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

// A property of 32-bit items (cardinals, atoms, windows); empty when absent or of another type.
std::vector<long> ReadLongs(Display* display, ::Window window, Atom property, Atom type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format,
                           &count, &remaining, &data) == Success &&
        actualType == type && format == 32 && data != nullptr) {
        // Xlib hands 32-bit items back as longs.
        const long* longs = reinterpret_cast<const long*>(data);
        items.assign(longs, longs + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return items;
}

bool HasWindowManager(Display* display) {
    return !ReadLongs(display, DefaultRootWindow(display),
                      AtomOf(display, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW)
                .empty();
}

bool WindowManagerSupports(Display* display, Atom feature) {
    const auto supported =
        ReadLongs(display, DefaultRootWindow(display), AtomOf(display, "_NET_SUPPORTED"), XA_ATOM);
    return std::find(supported.begin(), supported.end(), static_cast<long>(feature)) !=
           supported.end();
}

std::optional<Margins> ReadFrameExtents(Display* display, ::Window window, Atom extents) {
    const auto items = ReadLongs(display, window, extents, XA_CARDINAL);
    if (items.size() != 4) {
        return std::nullopt;
    }
    // The property lists left, right, top, bottom.
    return Margins{static_cast<std::int32_t>(items[0]), static_cast<std::int32_t>(items[2]),
                   static_cast<std::int32_t>(items[1]), static_cast<std::int32_t>(items[3])};
}

// Asks the window manager, by a client message to the root window, to do `request` for the
// window with up to four arguments.
void AskWindowManager(const Handle& handle, Atom request, std::initializer_list<long> arguments) {
    XEvent message;
    std::memset(&message, 0, sizeof message);
    message.xclient.type = ClientMessage;
    message.xclient.window = handle.window;
    message.xclient.message_type = request;
    message.xclient.format = 32;
    std::copy(arguments.begin(), arguments.end(), message.xclient.data.l);
    XSendEvent(handle.display, DefaultRootWindow(handle.display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XFlush(handle.display);
}

struct AwaitedChange {
    ::Window window;
    Atom property;
    unsigned long after;  // serial of the last change already seen
    unsigned long seen;
};

// Looks at the queued events and takes none: they stay for SDL, which reads the same ones.
Bool NoteChange(Display*, XEvent* event, XPointer argument) {
    auto* awaited = reinterpret_cast<AwaitedChange*>(argument);
    if (event->type == PropertyNotify && event->xproperty.window == awaited->window &&
        event->xproperty.atom == awaited->property && event->xproperty.serial > awaited->after) {
        awaited->seen = std::max(awaited->seen, event->xproperty.serial);
    }
    return False;
}

// Waits, without spinning, until the property has changed once more or the deadline passed.
bool WaitForChange(Display* display, ::Window window, Atom property, Millis deadline,
                   unsigned long& after) {
    for (;;) {
        AwaitedChange awaited{window, property, after, 0};
        XEvent unused;
        // Flushes, reads what has arrived and looks through the whole queue.
        XCheckIfEvent(display, &unused, NoteChange, reinterpret_cast<XPointer>(&awaited));
        if (awaited.seen != 0) {
            after = awaited.seen;
            return true;
        }
        const Millis left = deadline - RealNow();
        if (left <= 0) {
            return false;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left));
    }
}

XErrorHandler PreviousErrorHandler = nullptr;
bool IgnoringLostWakeUps = false;

int IgnoreLostWakeUp(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;
    }
    return PreviousErrorHandler != nullptr ? PreviousErrorHandler(display, error) : 0;
}

XIOErrorHandler PreviousIOErrorHandler = nullptr;
pid_t Reporter = 0;

// Xlib's own handler calls exit(), whose exit handlers and destructors talk to the lost server
// again: the loss is told twice, or the program hangs. Nothing can be shut down in order, so
// this one ends the program here. A process forked from the program (a message box) ends
// without a word.
[[noreturn]] int EndAtOnce(Display* display) {
    if (getpid() == Reporter) {
        std::fprintf(stderr, "%s: lost the connection to the display %s\n",
                     program_invocation_short_name, DisplayString(display));
    }
    std::_Exit(1);
}

}  // namespace

void EndAtOnceWhenTheServerIsLost(bool on) {
    // A write to the lost server's socket would raise SIGPIPE and end the program silently, by
    // the signal, before Xlib could see the error and call the handler.
    static struct sigaction PreviousPipeAction {};
    if (on) {
        if (Reporter == 0) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            sigaction(SIGPIPE, &ignore, &PreviousPipeAction);
        }
        Reporter = getpid();
        const XIOErrorHandler previous = XSetIOErrorHandler(EndAtOnce);
        if (previous != EndAtOnce) {
            PreviousIOErrorHandler = previous;
        }
    } else if (Reporter != 0) {
        XSetIOErrorHandler(PreviousIOErrorHandler);
        sigaction(SIGPIPE, &PreviousPipeAction, nullptr);
        Reporter = 0;
    }
}

void IgnoreWakeUpsOfDestroyedWindows() {
    if (!IgnoringLostWakeUps) {
        PreviousErrorHandler = XSetErrorHandler(IgnoreLostWakeUp);
        IgnoringLostWakeUps = true;
    }
}

void PutBackErrorHandler() {
    if (!IgnoringLostWakeUps) {
        return;  // Xlib was not called
    }
    IgnoringLostWakeUps = false;
    const XErrorHandler current = XSetErrorHandler(PreviousErrorHandler);
    if (current != IgnoreLostWakeUp) {
        XSetErrorHandler(current);  // the program's own since: not ours to change
    }
}

std::optional<Margins> AskFrameExtents(SDL_Window* window, std::chrono::milliseconds patience) {
    const auto handle = HandleOf(window);
    if (!handle) {
        return std::nullopt;
    }
    Display* display = handle->display;
    if (!HasWindowManager(display)) {
        return Margins{};
    }
    const Atom request = AtomOf(display, "_NET_REQUEST_FRAME_EXTENTS");
    const Atom extents = AtomOf(display, "_NET_FRAME_EXTENTS");
    if (!WindowManagerSupports(display, request)) {
        return std::nullopt;
    }

    AskWindowManager(*handle, request, {});

    const Millis deadline = RealNow() + patience.count();
    unsigned long after = 0;
    for (;;) {
        if (auto margins = ReadFrameExtents(display, handle->window, extents)) {
            return margins;
        }
        if (!WaitForChange(display, handle->window, extents, deadline, after)) {
            return std::nullopt;
        }
    }
}

std::optional<bool> IsMaximized(SDL_Window* window) {
    const auto handle = HandleOf(window);
    if (!handle) {
        return std::nullopt;
    }
    Display* display = handle->display;
    const auto states =
        ReadLongs(display, handle->window, AtomOf(display, "_NET_WM_STATE"), XA_ATOM);
    const auto has = [&](const char* name) {
        return std::find(states.begin(), states.end(), static_cast<long>(AtomOf(display, name))) !=
               states.end();
    };
    return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
}

bool ShowMaximized(SDL_Window* window, bool maximized) {
    const auto handle = HandleOf(window);
    if (!handle) {
        return false;
    }
    Display* display = handle->display;
    XMapRaised(display, handle->window);
    AskWindowManager(*handle, AtomOf(display, "_NET_WM_STATE"),
                     {maximized ? 1 : 0,  // add or remove
                      static_cast<long>(AtomOf(display, "_NET_WM_STATE_MAXIMIZED_VERT")),
                      static_cast<long>(AtomOf(display, "_NET_WM_STATE_MAXIMIZED_HORZ")),
                      1});  // from an application
    return true;
}

void Withdraw(SDL_Window* window) {
    if (const auto handle = HandleOf(window)) {
        XWithdrawWindow(handle->display, handle->window, DefaultScreen(handle->display));
        XFlush(handle->display);
    }
}

void SetTaskBarName(SDL_Window* window, const std::string& name) {
    const auto handle = HandleOf(window);
    if (!handle) {
        return;
    }
    Display* display = handle->display;
    std::vector<char> text(name.begin(), name.end());
    text.push_back('\0');
    char* list[] = {text.data()};

    XTextProperty property;
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) == Success) {
        XSetWMIconName(display, handle->window, &property);
        XFree(property.value);
    }
    XChangeProperty(display, handle->window, AtomOf(display, "_NET_WM_ICON_NAME"),
                    AtomOf(display, "UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(name.data()),
                    static_cast<int>(name.size()));

    XClassHint hint;
    hint.res_name = text.data();
    hint.res_class = text.data();
    XSetClassHint(display, handle->window, &hint);
    XFlush(display);
}

void SetFrameFunctions(SDL_Window* window, bool sizeable, bool minimizeBox, bool maximizeBox) {
    if (sizeable && minimizeBox && maximizeBox) {
        return;  // what a window manager gives a window that says nothing
    }
    const auto handle = HandleOf(window);
    if (!handle) {
        return;
    }
    // The Motif hints, which window managers still read for a window's functions and boxes.
    enum : unsigned long {
        kFunctions = 1,
        kDecorations = 2,
        kFuncResize = 2,
        kFuncMove = 4,
        kFuncMinimize = 8,
        kFuncMaximize = 16,
        kFuncClose = 32,
        kDecorBorder = 2,
        kDecorResizeHandle = 4,
        kDecorTitle = 8,
        kDecorMenu = 16,
        kDecorMinimize = 32,
        kDecorMaximize = 64,
    };
    unsigned long functions = kFuncMove | kFuncClose;
    unsigned long decorations = kDecorBorder | kDecorTitle | kDecorMenu;
    if (sizeable) {
        functions |= kFuncResize;
        decorations |= kDecorResizeHandle;
    }
    if (minimizeBox) {
        functions |= kFuncMinimize;
        decorations |= kDecorMinimize;
    }
    if (maximizeBox) {
        functions |= kFuncMaximize;
        decorations |= kDecorMaximize;
    }
    long hints[5] = {static_cast<long>(kFunctions | kDecorations), static_cast<long>(functions),
                     static_cast<long>(decorations), 0, 0};
    const Atom motif = AtomOf(handle->display, "_MOTIF_WM_HINTS");
    XChangeProperty(handle->display, handle->window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
    XFlush(handle->display);
}

}  // namespace winsys::x11
