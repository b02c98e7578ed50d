#pragma once

#include <cstdint>

#include "snake/winsys/Geometry.h"
#include "snake/winsys/WindowSystem.h"

// Where the parts of a scroll bar lie. The window system's own files use this to draw its bars
// and to tell which part the mouse holds.

namespace winsys {

// The parts a press can hold, from the top or left end of a bar to the other end.
enum class ScrollBarPart : std::uint8_t { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollBarLayout {
    bool horizontal = false;
    bool enabled = false;     // there is something to scroll
    Rect area;                // the whole bar
    Rect lineUp;              // the arrow button at the top or left end
    Rect lineDown;            // the arrow button at the other end
    Rect track;               // between the two buttons
    Rect thumb;               // in the track; empty when nothing scrolls or the track has no room
    std::int32_t travel = 0;  // how far the thumb can move along the track

    // The part under `point`; the track counts only where a thumb divides it.
    ScrollBarPart PartAt(Point point) const;
    // Where a part lies now: the track's parts end at the thumb.
    Rect PartRect(ScrollBarPart part) const;
    // `point`'s distance from the start of the track, along the bar.
    std::int32_t AlongTrack(Point point) const;
    std::int32_t ThumbOffset() const { return AlongTrack({thumb.Left, thumb.Top}); }
};

// Lays out a bar over `area`: arrow buttons as the system metrics size them (a bar too short for
// both shares its length between them), and a thumb whose length is to the track's as the
// visible part is to the whole range, though never shorter than a few pixels.
ScrollBarLayout LayOutScrollBar(const Rect& area, bool horizontal, const ScrollInfo& info);

// The position that puts the thumb `offset` pixels from the start of the track.
std::int32_t ScrollPositionAt(const ScrollBarLayout& layout, const ScrollInfo& info,
                              std::int32_t offset);

}  // namespace winsys
