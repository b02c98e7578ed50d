#pragma once

#include <cstdint>

#include "snake/winsys/Geometry.h"

namespace vcl {

using Word = std::uint16_t;

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A rectangle whose right column and bottom row lie outside it.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline void SetRect(TRect& Rect, std::int32_t Left, std::int32_t Top, std::int32_t Right,
                    std::int32_t Bottom) {
    Rect = TRect{Left, Top, Right, Bottom};
}

// The window system's rectangle for one of the framework's, and back.
inline winsys::Rect ToSystemRect(const TRect& Rect) {
    return {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
}
inline TRect FromSystemRect(const winsys::Rect& Rect) {
    return {Rect.left, Rect.top, Rect.right, Rect.bottom};
}

}  // namespace vcl
