#include "snake/winsys/Drawing.h"

#include <algorithm>
#include <cstring>

namespace winsys {

namespace {

// Coordinates are widened to 64 bits before any sum, so that offsets, pen widths and the ends
// of the 32-bit range never overflow; only clipped values, which lie on the surface, are
// narrowed again.
using Wide = std::int64_t;

struct Area {
    Wide left = 0;
    Wide top = 0;
    Wide right = 0;
    Wide bottom = 0;
    bool IsEmpty() const { return right <= left || bottom <= top; }
};

// The part of the surface that the context may write, in surface coordinates.
Area Writable(const DeviceContext& dc) {
    const Surface* surface = dc.Target();
    if (surface == nullptr) {
        return {};
    }
    const Rect clip = dc.Clip();
    return Area{std::max<Wide>(clip.Left, 0), std::max<Wide>(clip.Top, 0),
                std::min<Wide>(clip.Right, surface->Width()),
                std::min<Wide>(clip.Bottom, surface->Height())};
}

// `rect`, given in the context's coordinates, moved to surface coordinates.
Area OnSurface(const DeviceContext& dc, const Rect& rect) {
    const Point origin = dc.Origin();
    return Area{Wide{rect.Left} + origin.X, Wide{rect.Top} + origin.Y, Wide{rect.Right} + origin.X,
                Wide{rect.Bottom} + origin.Y};
}

Area Intersect(const Area& a, const Area& b) {
    return Area{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// Paints columns [from, to) of a row, limited to [clipLeft, clipRight), which lie on the row.
void FillSpan(Pixel* row, Wide from, Wide to, Wide clipLeft, Wide clipRight, Pixel colour) {
    from = std::max(from, clipLeft);
    to = std::min(to, clipRight);
    if (from < to) {
        std::fill_n(row + from, to - from, colour);
    }
}

// The surface position of a pixel given in the context's coordinates, if the context may touch it.
std::optional<Point> PixelOnSurface(const DeviceContext& dc, std::int32_t x, std::int32_t y) {
    const Point origin = dc.Origin();
    const Wide sx = Wide{x} + origin.X;
    const Wide sy = Wide{y} + origin.Y;
    const Area area = Writable(dc);
    if (sx < area.left || sx >= area.right || sy < area.top || sy >= area.bottom) {
        return std::nullopt;
    }
    return Point{static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy)};
}

}  // namespace

void FillRect(const DeviceContext& dc, const Rect& rect, Pixel colour) {
    const Area area = Intersect(OnSurface(dc, rect), Writable(dc));
    if (area.IsEmpty()) {
        return;
    }
    Surface& surface = *dc.Target();
    for (Wide y = area.top; y < area.bottom; ++y) {
        std::fill_n(surface.Row(static_cast<std::int32_t>(y)) + area.left, area.right - area.left,
                    colour);
    }
}

void Rectangle(const DeviceContext& dc, const Rect& rect, std::optional<Pixel> pen,
               std::optional<Pixel> brush, std::int32_t penWidth) {
    const Area figure = OnSurface(dc, rect);
    const Area area = Intersect(figure, Writable(dc));
    if (area.IsEmpty()) {
        return;
    }
    const Wide ring = std::max<Wide>(penWidth, 1);
    // The inside of the rings; it may be empty, when the rings meet.
    const Area inside{figure.left + ring, figure.top + ring, figure.right - ring,
                      figure.bottom - ring};
    Surface& surface = *dc.Target();
    // Row by row, left to right, so that every pixel is written once and in memory order.
    for (Wide y = area.top; y < area.bottom; ++y) {
        Pixel* row = surface.Row(static_cast<std::int32_t>(y));
        if (y < inside.top || y >= inside.bottom || inside.left >= inside.right) {
            if (pen) {
                FillSpan(row, area.left, area.right, area.left, area.right, *pen);
            }
            continue;
        }
        if (pen) {
            FillSpan(row, figure.left, inside.left, area.left, area.right, *pen);
        }
        if (brush) {
            FillSpan(row, inside.left, inside.right, area.left, area.right, *brush);
        }
        if (pen) {
            FillSpan(row, inside.right, figure.right, area.left, area.right, *pen);
        }
    }
}

void BitBlt(const DeviceContext& dc, Point to, const Surface& source, const Rect& part) {
    // The part of the source that exists, then where it lands on the destination surface.
    const Area from = Intersect(Area{part.Left, part.Top, part.Right, part.Bottom},
                                Area{0, 0, source.Width(), source.Height()});
    if (from.IsEmpty()) {
        return;
    }
    const Point origin = dc.Origin();
    // Surface position of the source pixel (0, 0) of `part`.
    const Wide shiftX = Wide{to.X} + origin.X - part.Left;
    const Wide shiftY = Wide{to.Y} + origin.Y - part.Top;
    const Area landing{from.left + shiftX, from.top + shiftY, from.right + shiftX,
                       from.bottom + shiftY};
    const Area area = Intersect(landing, Writable(dc));
    if (area.IsEmpty()) {
        return;
    }
    Surface& surface = *dc.Target();
    const Wide width = area.right - area.left;
    const auto copyRow = [&](Wide y) {
        const Pixel* src = source.Row(static_cast<std::int32_t>(y - shiftY)) + (area.left - shiftX);
        Pixel* dst = surface.Row(static_cast<std::int32_t>(y)) + area.left;
        // memmove: a copy within one surface may overlap itself.
        std::memmove(dst, src, static_cast<std::size_t>(width) * sizeof(Pixel));
    };
    // Within one block of memory, a copy downwards must take the rows bottom-up so that it
    // reads no row it has already overwritten. Two surfaces may be views on the same memory.
    if (surface.Pixels().data() == source.Pixels().data() && shiftY > 0) {
        for (Wide y = area.bottom - 1; y >= area.top; --y) {
            copyRow(y);
        }
    } else {
        for (Wide y = area.top; y < area.bottom; ++y) {
            copyRow(y);
        }
    }
}

void BitBlt(const DeviceContext& dc, Point to, const Surface& source) {
    BitBlt(dc, to, source, Rect{0, 0, source.Width(), source.Height()});
}

void SetPixel(const DeviceContext& dc, std::int32_t x, std::int32_t y, Pixel colour) {
    if (const auto at = PixelOnSurface(dc, x, y)) {
        dc.Target()->Row(at->Y)[at->X] = colour;
    }
}

std::optional<Pixel> GetPixel(const DeviceContext& dc, std::int32_t x, std::int32_t y) {
    if (const auto at = PixelOnSurface(dc, x, y)) {
        return dc.Target()->At(at->X, at->Y);
    }
    return std::nullopt;
}

}  // namespace winsys
