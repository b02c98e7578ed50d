/*
 * Collects rectangles one pixel high into one path string per colour, then writes the header and a
 * path element for each colour. Equal neighbours in a row share one rectangle, which keeps the
 * file smaller than a square per pixel would.
 */
#include "snake/desktop/SvgFile.h"

#include <cstdio>
#include <map>
#include <stdexcept>

namespace desktop {

std::string SvgOf(const Image& image) {
    // One path per colour, made of the runs of that colour along each row.
    std::map<Rgba, std::string> paths;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width;) {
            const Rgba colour = image.At(x, y);
            int end = x + 1;
            while (end < image.width && image.At(end, y) == colour) {
                ++end;
            }
            if ((colour & kOpaque) == kOpaque) {
                char run[64];
                // Three equal pixels from x 2 in row 5 give "M2 5h3v1h-3z": right 3, down 1, back
                // 3, closed.
                std::snprintf(run, sizeof run, "M%d %dh%dv1h-%dz", x, y, end - x, end - x);
                paths[colour] += run;
            } else if ((colour & kOpaque) != kTransparent) {
                throw std::invalid_argument("an SVG icon's pixels are opaque or transparent, not " +
                                            std::to_string(colour >> 24) + "/255 opaque");
            }
            // Goes on after the run; `end` is at least x + 1, so the loop moves forward.
            x = end;
        }
    }

    const std::string width = std::to_string(image.width);
    const std::string height = std::to_string(image.height);
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
        "\" shape-rendering=\"crispEdges\">\n";
    // The map is sorted by colour, so the same image gives the same text each time.
    for (const auto& [colour, path] : paths) {
        char fill[8];
        // The alpha byte is masked off, so 0xFF008000 prints as "#008000": seven characters and
        // the terminating zero fill the array.
        std::snprintf(fill, sizeof fill, "#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
        svg += "<path fill=\"" + std::string(fill) + "\" d=\"" + path + "\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace desktop
