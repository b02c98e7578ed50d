#pragma once

#include "snake/desktop/Image.h"

namespace desktop {

// The icon sizes are made from one square design, by whole-number nearest-neighbour scaling
// only, so that every size keeps the design's hard pixel edges.

// Half the size each way, for sizes too small for the whole design: each 2 x 2 block becomes
// the colour most of its pixels have (a tie goes to the colour that is rarer in the whole
// image). The blocks start on even or on odd rows, and on even or odd columns, whichever puts
// fewer edges between colours inside blocks, so that shapes keep their edges; a frame one pixel
// wide around the whole image stays a frame. Throws std::invalid_argument for an odd width or
// height.
Image HalfSize(const Image& image);

// Each pixel becomes a block of `factor` x `factor` pixels.
Image Scaled(const Image& image, int factor);

// The image in the middle of a transparent square `size` pixels wide.
Image Centred(const Image& image, int size);

// The icon `size` pixels square: the design scaled by the largest whole number that fits or,
// for sizes below the design's own, its half-size reduction scaled likewise; centred on a
// transparent square where that does not fill it. Throws std::invalid_argument for a design
// that is not square or a size below the reduction's.
Image IconAtSize(const Image& design, int size);

}  // namespace desktop
