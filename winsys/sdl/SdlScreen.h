#pragma once

#include <string>

#include "snake/winsys/sdl/SdlHost.h"

namespace winsys {

// What SDL says of its last error, for messages.
std::string SdlReason();

// Starts SDL's video on the first driver that reaches a screen, with the environment changed
// only while SDL starts, as `options` ask. Returns whether that driver is X11, the only one on
// which Xlib is called; throws HostError, saying in one line what it tried, when none reaches a
// screen.
bool OpenScreen(const SdlOptions& options);

}  // namespace winsys
