#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "snake/winsys/Geometry.h"

struct SDL_Window;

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

// With `on`, a lost connection to the X server ends the program at once, with one line on
// stderr and exit code 1, and SIGPIPE is ignored meanwhile. With `on` false, the handler in
// force before comes back, if this one was in force, and so does SIGPIPE's action.
void EndAtOnceWhenTheServerIsLost(bool on);

// Asks the window manager, for a window not yet shown, how wide its frame will be, and waits
// up to `patience` for the answer. No frame when there is no window manager; nothing when it
// did not answer in time or cannot be asked. SDL hears of a late answer itself.
std::optional<Margins> AskFrameExtents(SDL_Window* window, std::chrono::milliseconds patience);

// Whether the window manager keeps the window maximised, by _NET_WM_STATE; nothing when it cannot
// be read. SDL takes a maximised window brought back from the task bar for a restored one.
std::optional<bool> IsMaximized(SDL_Window* window);

// Maps the window, which brings back a minimised one, and asks the window manager to maximise
// it or to stop; false when not on X11. SDL, asked right after a minimise or a maximise that
// the window manager has not yet carried out, takes the window for restored and does nothing.
bool ShowMaximized(SDL_Window* window, bool maximized);

// Unmaps the window and takes it off the window manager's hands, minimised or not: SDL takes a
// minimised window for hidden already and leaves it in the task bar.
void Withdraw(SDL_Window* window);

// The name the task bar and the window list show: icon name and window class.
void SetTaskBarName(SDL_Window* window, const std::string& name);

// Leaves out the boxes and the sizing border that the window should not have.
void SetFrameFunctions(SDL_Window* window, bool sizeable, bool minimizeBox, bool maximizeBox);

}  // namespace winsys::x11
