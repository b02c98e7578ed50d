#pragma once

#include <windows.h>

#include "snake/winsys/Surface.h"

namespace winsys {

// Gives `window` an icon of the platform's showing the surface's pixels, every one opaque, big
// and small alike, and returns it for the caller to destroy (DestroyIcon) once the window is
// gone.
HICON SetIconFrom(::HWND window, const Surface& surface);

}  // namespace winsys
