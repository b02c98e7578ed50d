/*
 * Fills a new image with one colour. Negative sizes are refused before the product, where the
 * conversion to std::size_t would make them huge.
 */
#include "snake/desktop/Image.h"

#include <stdexcept>
#include <string>

namespace desktop {

Image::Image(int width_, int height_, Rgba fill) : width(width_), height(height_) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("an image cannot be " + std::to_string(width) + " x " +
                                    std::to_string(height) + " pixels");
    }
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

}  // namespace desktop
