/*
 * Streams geometry as short text, without a line end.
 */
#include "PrintGeometry.h"

namespace winsys {

// Edges 10, 20, 110, 70 come out as "(10, 20) 100 x 50".
void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "(" << rect.Left << ", " << rect.Top << ") " << rect.Width() << " x " << rect.Height();
}

void PrintTo(const Margins& margins, std::ostream* out) {
    *out << "left " << margins.left << ", top " << margins.top << ", right " << margins.right
         << ", bottom " << margins.bottom;
}

void PrintTo(const Size& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

}  // namespace winsys
