/*
 * Brings a shown copy of a picture up to date, writing only from the first to the last differing
 * pixel of a row, and reports where. Adjoining changed rows grow one band and an unchanged row
 * ends it, so bands never overlap and PixelCount counts no pixel twice.
 */
#include "snake/winsys/sdl/PictureChanges.h"

#include <algorithm>
#include <cstring>

namespace winsys {

std::vector<Rect> CopyChanges(const Surface& picture, Rect area, void* shown, std::size_t pitch) {
    std::vector<Rect> bands;
    if (area.IsEmpty()) {
        return bands;
    }
    bool open = false;  // the last band reaches the row above
    auto* shownRows = static_cast<unsigned char*>(shown);
    for (int y = area.Top; y < area.Bottom; ++y) {
        const Pixel* from = picture.Row(y) + area.Left;
        // The pitch is in bytes, so the row is found before the cast to Pixel.
        auto* to =
            reinterpret_cast<Pixel*>(shownRows + static_cast<std::size_t>(y) * pitch) + area.Left;
        const auto width = static_cast<std::size_t>(area.Width());
        if (std::memcmp(from, to, width * sizeof(Pixel)) == 0) {
            open = false;
            continue;
        }
        std::size_t first = 0;
        // The rows are known to differ, so both scans stop inside them.
        while (from[first] == to[first]) {
            ++first;
        }
        std::size_t last = width - 1;
        while (from[last] == to[last]) {
            --last;
        }
        std::memcpy(to + first, from + first, (last - first + 1) * sizeof(Pixel));
        const int left = area.Left + static_cast<int>(first);
        const int right = area.Left + static_cast<int>(last) + 1;
        if (open) {
            // Columns 10 to 20 in row 4, then 30 to 35 in row 5, give {10, 4, 35, 6}, unchanged
            // pixels included.
            Rect& band = bands.back();
            band.Left = std::min(band.Left, left);
            band.Right = std::max(band.Right, right);
            band.Bottom = y + 1;
        } else {
            bands.push_back(Rect{left, y, right, y + 1});
            open = true;
        }
    }
    return bands;
}

std::size_t PixelCount(const std::vector<Rect>& areas) {
    std::size_t count = 0;
    for (const Rect& area : areas) {
        count += static_cast<std::size_t>(area.Width()) * static_cast<std::size_t>(area.Height());
    }
    return count;
}

}  // namespace winsys
