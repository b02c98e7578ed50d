#pragma once

#include "snake/winsys/DeviceContext.h"
#include "snake/winsys/ScrollBarLayout.h"

namespace winsys {

// Draws a scroll bar in the system's colours: raised arrow buttons and a raised thumb on a plain
// track. The `pressed` part shows held down: a button sunken with its arrow moved one pixel down
// and right, a part of the track darkened. A bar with nothing to scroll has greyed arrows and no
// thumb.
void DrawScrollBar(const DeviceContext& dc, const ScrollBarLayout& layout, ScrollBarPart pressed);

}  // namespace winsys
