#include "snake/desktop/IconScaling.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

namespace {

// Where the blocks of a halving start: 0 on even rows or columns, 1 on odd ones. Pixels outside
// the image count for nothing; with an offset of 1 the last row or column is left out.
struct Offset {
    int x = 0;
    int y = 0;
};

// The distinct colours of the block at (column, row) of the halved image, with how many pixels
// of the block have each.
std::vector<std::pair<Rgba, int>> Block(const Image& image, Offset offset, int column, int row) {
    std::vector<std::pair<Rgba, int>> colours;
    for (int y = 2 * row - offset.y; y < 2 * row - offset.y + 2; ++y) {
        for (int x = 2 * column - offset.x; x < 2 * column - offset.x + 2; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
                continue;
            }
            const Rgba colour = image.At(x, y);
            auto found = std::find_if(colours.begin(), colours.end(),
                                      [&](const auto& seen) { return seen.first == colour; });
            if (found == colours.end()) {
                colours.emplace_back(colour, 1);
            } else {
                ++found->second;
            }
        }
    }
    return colours;
}

// How many pairs of neighbours of different colours, side by side (dx 1) or one above the
// other (dy 1), would fall into one block if the blocks started at `offset`. The fewer, the more
// shapes keep their edges.
int EdgesInsideBlocks(const Image& image, int dx, int dy, int offset) {
    int inside = 0;
    for (int y = 0; y + dy < image.height; ++y) {
        for (int x = 0; x + dx < image.width; ++x) {
            const int along = dx != 0 ? x : y;
            if ((along + offset) % 2 == 0 && image.At(x, y) != image.At(x + dx, y + dy)) {
                ++inside;
            }
        }
    }
    return inside;
}

// The colour of a frame one pixel wide around the whole image, if it has one.
std::optional<Rgba> FrameColour(const Image& image) {
    const Rgba colour = image.At(0, 0);
    for (int x = 0; x < image.width; ++x) {
        if (image.At(x, 0) != colour || image.At(x, image.height - 1) != colour) {
            return std::nullopt;
        }
    }
    for (int y = 0; y < image.height; ++y) {
        if (image.At(0, y) != colour || image.At(image.width - 1, y) != colour) {
            return std::nullopt;
        }
    }
    return colour;
}

}  // namespace

Image HalfSize(const Image& image) {
    if (image.width % 2 != 0 || image.height % 2 != 0) {
        throw std::invalid_argument("only an image of even width and height can be halved, not " +
                                    std::to_string(image.width) + " x " +
                                    std::to_string(image.height));
    }
    Image half(image.width / 2, image.height / 2);
    if (half.pixels.empty()) {
        return half;
    }
    std::map<Rgba, int> inWhole;
    for (Rgba pixel : image.pixels) {
        ++inWhole[pixel];
    }
    const Offset best{
        EdgesInsideBlocks(image, 1, 0, 1) < EdgesInsideBlocks(image, 1, 0, 0) ? 1 : 0,
        EdgesInsideBlocks(image, 0, 1, 1) < EdgesInsideBlocks(image, 0, 1, 0) ? 1 : 0};
    for (int row = 0; row < half.height; ++row) {
        for (int column = 0; column < half.width; ++column) {
            const auto colours = Block(image, best, column, row);
            auto winner = colours.front();
            for (const auto& colour : colours) {
                if (colour.second > winner.second ||
                    (colour.second == winner.second &&
                     inWhole[colour.first] < inWhole[winner.first])) {
                    winner = colour;
                }
            }
            half.At(column, row) = winner.first;
        }
    }
    if (const auto frame = FrameColour(image)) {
        for (int x = 0; x < half.width; ++x) {
            half.At(x, 0) = half.At(x, half.height - 1) = *frame;
        }
        for (int y = 0; y < half.height; ++y) {
            half.At(0, y) = half.At(half.width - 1, y) = *frame;
        }
    }
    return half;
}

Image Scaled(const Image& image, int factor) {
    if (factor < 1) {
        throw std::invalid_argument("cannot scale an image by " + std::to_string(factor));
    }
    Image scaled(image.width * factor, image.height * factor);
    for (int y = 0; y < scaled.height; ++y) {
        for (int x = 0; x < scaled.width; ++x) {
            scaled.At(x, y) = image.At(x / factor, y / factor);
        }
    }
    return scaled;
}

Image Centred(const Image& image, int size) {
    if (image.width > size || image.height > size) {
        throw std::invalid_argument("an image of " + std::to_string(image.width) + " x " +
                                    std::to_string(image.height) + " does not fit in " +
                                    std::to_string(size) + " x " + std::to_string(size));
    }
    Image square(size, size);
    const int left = (size - image.width) / 2;
    const int top = (size - image.height) / 2;
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(image.Row(y), image.width, square.Row(top + y) + left);
    }
    return square;
}

Image IconAtSize(const Image& design, int size) {
    if (design.width != design.height || design.width == 0) {
        throw std::invalid_argument("an icon's design must be square, not " +
                                    std::to_string(design.width) + " x " +
                                    std::to_string(design.height));
    }
    if (size >= design.width) {
        return Centred(Scaled(design, size / design.width), size);
    }
    const Image reduced = HalfSize(design);
    if (size < reduced.width) {
        throw std::invalid_argument("the design of " + std::to_string(design.width) +
                                    " pixels makes no icon smaller than " +
                                    std::to_string(reduced.width) + ", not " +
                                    std::to_string(size));
    }
    return Centred(Scaled(reduced, size / reduced.width), size);
}

}  // namespace desktop
