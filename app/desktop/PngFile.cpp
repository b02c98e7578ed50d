/*
 * Encodes an image in memory through libpng's simplified API, then writes the finished bytes to
 * disk. The pixels are first reordered into the byte sequence that PNG_FORMAT_RGBA names.
 */
#include "snake/desktop/PngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace desktop {
namespace {

// Red, green, blue and alpha, a byte each, whatever the machine's byte order.
std::vector<std::uint8_t> RgbaBytes(const Image& image) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(4 * image.pixels.size());
    for (const Rgba pixel : image.pixels) {
        // The shifts pick red, green, blue, then alpha: 0xFF008000 becomes the bytes 00 80 00 FF.
        for (const int shift : {16, 8, 0, 24}) {
            bytes.push_back(static_cast<std::uint8_t>(pixel >> shift & 0xFF));
        }
    }
    return bytes;
}

}  // namespace

std::string EncodePng(const Image& image) {
    if (image.width <= 0 || image.height <= 0) {
        throw std::invalid_argument("a PNG file cannot hold an empty image");
    }
    const std::vector<std::uint8_t> pixels = RgbaBytes(image);
    // Zeroed first, since libpng requires the `opaque` pointer to be null before a write.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Written once, into room for the largest file such an image can make.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    // `size` goes in as the room available and comes back as the length used. The zeros ask for no
    // conversion to 8 bits and for rows packed without gaps.
    if (png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels.data(), 0, nullptr) == 0) {
        const std::string reason = png.message;
        png_image_free(&png);
        throw std::runtime_error("libpng could not write the image: " + reason);
    }
    // Cuts off the unused tail of the worst-case buffer.
    bytes.resize(size);
    return bytes;
}

void WritePng(const Image& image, const std::filesystem::path& path) {
    // Encoding comes before the open, which truncates: an image that cannot be encoded leaves an
    // existing file as it was.
    const std::string bytes = EncodePng(image);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
    }
    if (!file) {
        throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
    }
}

}  // namespace desktop
