#pragma once

#include <ostream>

#include "snake/winsys/Geometry.h"

// How the tests' failure messages show the window system's geometry.
namespace winsys {
void PrintTo(const Rect& rect, std::ostream* out);
void PrintTo(const Margins& margins, std::ostream* out);
void PrintTo(const Size& size, std::ostream* out);
}  // namespace winsys
