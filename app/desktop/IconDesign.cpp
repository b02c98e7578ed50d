/*
 * Turns a text icon into an Image by copying the icon reader's surface pixel by pixel, both held
 * in the same row order.
 */
#include "snake/desktop/IconDesign.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "snake/vcl/Icon.h"

namespace desktop {

Image ReadIconDesign(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path.string());
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    vcl::TIcon icon;
    try {
        // A parse error is thrown again with the path in front, so that the message names the
        // file.
        icon.LoadFromText(text);
    } catch (const std::exception& error) {
        throw std::runtime_error(path.string() + ": " + error.what());
    }
    const winsys::Surface& surface = icon.Image();
    Image design(surface.Width(), surface.Height());
    for (std::size_t i = 0; i < design.pixels.size(); ++i) {
        // The OR sets the alpha byte: 0x008000 becomes 0xFF008000, which SvgOf takes as opaque.
        design.pixels[i] = kOpaque | surface.Pixels()[i];
    }
    return design;
}

}  // namespace desktop
