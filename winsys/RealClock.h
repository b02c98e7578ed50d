#pragma once

#include "snake/winsys/Export.h"
#include "snake/winsys/Geometry.h"

namespace winsys {

// The monotonic clock of the hosts on a real screen, in milliseconds.
SNAKE_EXPORT Millis RealNow();

}  // namespace winsys
