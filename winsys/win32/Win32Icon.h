#pragma once

#include <windows.h>

#include "snake/winsys/Surface.h"

namespace winsys {

// An icon of the platform's showing the surface's pixels, every one opaque. The caller destroys
// it (DestroyIcon).
HICON IconFromSurface(const Surface& surface);

}  // namespace winsys
