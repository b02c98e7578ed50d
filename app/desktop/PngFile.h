#pragma once

#include <filesystem>
#include <string>

#include "snake/desktop/Image.h"

namespace desktop {

// The image as the bytes of a PNG file, written by libpng: 8-bit sRGB with alpha.
// Throws std::invalid_argument for an empty image, which PNG cannot hold.
std::string EncodePng(const Image& image);

// Writes EncodePng's bytes to `path`; throws std::runtime_error naming the file and the reason
// when it cannot be written.
void WritePng(const Image& image, const std::filesystem::path& path);

}  // namespace desktop
