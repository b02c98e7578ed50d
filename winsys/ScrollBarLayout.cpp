#include "snake/winsys/ScrollBarLayout.h"

#include <algorithm>

#include "snake/winsys/SystemMetrics.h"

namespace winsys {

namespace {

// A shorter thumb would be hard to take hold of; a track shorter than this shows none.
constexpr std::int32_t kMinThumbLength = 8;

bool Contains(const Rect& rect, Point point) {
    return point.X >= rect.Left && point.X < rect.Right && point.Y >= rect.Top &&
           point.Y < rect.Bottom;
}

// The stretch [start, end) of the bar, counted along it from its top or left end.
Rect Stretch(const Rect& area, bool horizontal, std::int32_t start, std::int32_t end) {
    return horizontal ? Rect{area.Left + start, area.Top, area.Left + end, area.Bottom}
                      : Rect{area.Left, area.Top + start, area.Right, area.Top + end};
}

// Positions the thumb can take, less one; the range's ends in 64 bits, so that no sum overflows.
std::int64_t ScrollSpan(const ScrollInfo& info) {
    return std::int64_t{info.max} - info.min + 1 - std::max(info.page, 1);
}

}  // namespace

ScrollBarPart ScrollBarLayout::PartAt(Point point) const {
    if (Contains(lineUp, point)) {
        return ScrollBarPart::LineUp;
    }
    if (Contains(lineDown, point)) {
        return ScrollBarPart::LineDown;
    }
    if (thumb.IsEmpty() || !Contains(track, point)) {
        return ScrollBarPart::None;
    }
    const std::int32_t along = AlongTrack(point);
    if (along < ThumbOffset()) {
        return ScrollBarPart::PageUp;
    }
    const std::int32_t thumbLength = horizontal ? thumb.Width() : thumb.Height();
    return along < ThumbOffset() + thumbLength ? ScrollBarPart::Thumb : ScrollBarPart::PageDown;
}

Rect ScrollBarLayout::PartRect(ScrollBarPart part) const {
    switch (part) {
        case ScrollBarPart::LineUp:
            return lineUp;
        case ScrollBarPart::LineDown:
            return lineDown;
        case ScrollBarPart::Thumb:
            return thumb;
        case ScrollBarPart::PageUp:
            return horizontal ? Rect{track.Left, track.Top, thumb.Left, track.Bottom}
                              : Rect{track.Left, track.Top, track.Right, thumb.Top};
        case ScrollBarPart::PageDown:
            return horizontal ? Rect{thumb.Right, track.Top, track.Right, track.Bottom}
                              : Rect{track.Left, thumb.Bottom, track.Right, track.Bottom};
        case ScrollBarPart::None:
            break;
    }
    return {};
}

std::int32_t ScrollBarLayout::AlongTrack(Point point) const {
    return horizontal ? point.X - track.Left : point.Y - track.Top;
}

ScrollBarLayout LayOutScrollBar(const Rect& area, bool horizontal, const ScrollInfo& info) {
    ScrollBarLayout layout;
    layout.horizontal = horizontal;
    layout.area = area;
    const std::int32_t length = std::max(horizontal ? area.Width() : area.Height(), 0);
    const std::int32_t button =
        std::min(GetSystemMetrics(horizontal ? SM_CXHSCROLL : SM_CYVSCROLL), length / 2);
    layout.lineUp = Stretch(area, horizontal, 0, button);
    layout.lineDown = Stretch(area, horizontal, length - button, length);
    layout.track = Stretch(area, horizontal, button, length - button);

    const std::int64_t span = ScrollSpan(info);
    layout.enabled = span > 0;
    const std::int32_t trackLength = length - 2 * button;
    if (!layout.enabled || trackLength < kMinThumbLength) {
        return layout;
    }
    const std::int64_t range = std::int64_t{info.max} - info.min + 1;
    const auto thumbLength = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        trackLength * std::int64_t{std::max(info.page, 1)} / range, kMinThumbLength, trackLength));
    layout.travel = trackLength - thumbLength;
    const std::int64_t scrolled =
        std::clamp<std::int64_t>(std::int64_t{info.pos} - info.min, 0, span);
    const auto offset = static_cast<std::int32_t>(layout.travel * scrolled / span);
    layout.thumb = Stretch(area, horizontal, button + offset, button + offset + thumbLength);
    return layout;
}

std::int32_t ScrollPositionAt(const ScrollBarLayout& layout, const ScrollInfo& info,
                              std::int32_t offset) {
    if (layout.travel <= 0) {
        return info.pos;
    }
    const std::int64_t travel = layout.travel;
    const std::int64_t along = std::clamp<std::int64_t>(offset, 0, travel);
    // Rounded up: the first position whose thumb is drawn at `offset`, so that the thumb lands
    // where it was dragged; where each position has a pixel of its own, it is the one that drew
    // the thumb there.
    return static_cast<std::int32_t>(info.min + (along * ScrollSpan(info) + travel - 1) / travel);
}

}  // namespace winsys
