#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "snake/winsys/Geometry.h"

struct SDL_Window;
struct SDL_SysWMmsg;

// What SDL does not do for a window on X11, done through Xlib on SDL's own connection. Each call
// does nothing, or finds nothing, for a window that is not on X11. Xlib's headers stay inside
// X11.cpp: their macros would clash with the window system's names.
namespace winsys::x11 {

// Keeps a wake-up that SDL sends to a window the server has just destroyed from ending the
// program: Xlib's default handler exits on any error, and SDL reads that one only as it shuts
// down. Every other error still goes to the handler that was there before. Call it before
// SDL_Init, which saves the handler in force and puts it back when it closes its connections,
// and PutBackErrorHandler after SDL_Quit.
void IgnoreWakeUpsOfDestroyedWindows();
void PutBackErrorHandler();

// Sends the requests made so far on the connection of `window`, then sleeps until the
// connection has events to read or the timeout (in milliseconds; for ever without one) has
// passed. Nothing when not on X11; otherwise whether events wait to be read, or were read
// already by Xlib and not yet taken. A signal may end the sleep early with false, and so does
// `alsoWakeOn`, a file descriptor, when it becomes readable. One read (which finds nothing as a
// rule) and one poll(): the least that blocking takes.
std::optional<bool> AwaitEvents(SDL_Window* window, std::optional<std::int64_t> timeout,
                                int alsoWakeOn = -1);

// With `on`, a lost connection to the X server ends the program at once, with one line on
// stderr and exit code 1. Xlib's own handler calls exit(), whose exit handlers and destructors
// talk to the lost server again: the loss is printed a second time, or the program hangs. With
// `on` false, the handler in force before comes back, if this one was in force. SIGPIPE is
// ignored meanwhile, so that a write to the lost server reaches the handler as an error.
void EndAtOnceWhenTheServerIsLost(bool on);

// Sends `areas` of a picture straight to the window, in requests that need no answer, so that
// nothing waits for the X server. The picture is `width` x `height` pixels of 32 bits,
// 0x00RRGGBB in the machine's byte order, rows `pitch` bytes apart; the window's depth must be
// 24, as it is when SDL gives the window a surface of that layout. False, with nothing sent,
// when the window is not on X11 or the server does not keep such pixels in 32 bits.
bool PutPixels(SDL_Window* window, const void* pixels, int width, int height, int pitch,
               const std::vector<Rect>& areas);

// Asks the window manager, for a window not yet shown, how wide its frame will be, and waits
// up to `patience` for the answer. No frame when there is no window manager; nothing when it
// did not answer in time or cannot be asked. A late answer still arrives as a property change
// (see ChangesFrameExtentsOf).
std::optional<Margins> AskFrameExtents(SDL_Window* window, std::chrono::milliseconds patience);

// The frame extents the window manager has set on the window, if it has.
std::optional<Margins> FrameExtents(SDL_Window* window);

// Puts the frame's outer top-left corner at `corner`; false when not on X11.
bool MoveFrame(SDL_Window* window, Point corner);

// The show state as the window manager keeps it in _NET_WM_STATE, which SDL's own flags do not
// always follow (a maximised window brought back from the task bar stays maximised).
struct WindowManagerState {
    bool minimized = false;
    bool maximized = false;
};
std::optional<WindowManagerState> StateOf(SDL_Window* window);

// Asks the window manager to maximise the window or to stop; false when not on X11.
bool SetMaximized(SDL_Window* window, bool maximized);

// Asks the window manager to minimise the window; false when not on X11.
bool Minimize(SDL_Window* window);

// Maps the window, which also asks the window manager to bring back a minimised one; false
// when not on X11.
bool Map(SDL_Window* window);

// Unmaps the window and takes it off the window manager's hands, minimised or not.
void Withdraw(SDL_Window* window);

// The name the task bar and the window list show: icon name and window class.
void SetTaskBarName(SDL_Window* window, const std::string& name);

// Leaves out the boxes and the sizing border that the window should not have.
void SetFrameFunctions(SDL_Window* window, bool sizeable, bool minimizeBox, bool maximizeBox);

// Whether a window-system event that SDL passed on tells of a change in the window manager's
// state of the window. SDL does not report every such change as an event of its own.
bool ChangesStateOf(const SDL_SysWMmsg& message, SDL_Window* window);

// Whether a window-system event that SDL passed on tells that the window manager has set the
// window's frame extents.
bool ChangesFrameExtentsOf(const SDL_SysWMmsg& message, SDL_Window* window);

// The number that the next request sent on the connection of `window` will carry; nothing when
// not on X11. Every event carries the number of the last request that the server had carried
// out when it made the event, so the two tell which came first.
std::optional<unsigned long> NextRequestNumber(SDL_Window* window);

// Whether a window-system event that SDL passed on tells the window's size as it is after the
// server carried out request `request` (see NextRequestNumber). A size told earlier is older than
// what that request asked for.
bool TellsSizeSince(const SDL_SysWMmsg& message, SDL_Window* window, unsigned long request);

// Whether a window-system event that SDL passed on is a key press (true), a key release
// (false) or something else (nothing).
std::optional<bool> IsKeyPress(const SDL_SysWMmsg& message);

}  // namespace winsys::x11
