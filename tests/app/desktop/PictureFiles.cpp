/*
 * Turns PNG data, SVG files and letter drawings into Image values that tests can compare pixel by
 * pixel. The two PNG readers open the header, from a file or from memory, and hand the png_image
 * to FinishRead for the pixels. RenderSvg has rsvg-convert write a PNG into a ScratchFolder and
 * reads it back the same way. Failures of libpng, of the converter or in making the folder come
 * out as std::runtime_error.
 */
#include "PictureFiles.h"

#include <png.h>
#include <stdlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace desktop_test {
namespace {

using desktop::Image;
using desktop::Rgba;

// Takes the pixels out of a png_image whose header has been read.
Image FinishRead(png_image& png, const std::string& what) {
    // The format is set before PNG_IMAGE_SIZE, which works out the buffer's size from it; libpng
    // converts the file's own colour type to these four bytes a pixel.
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr) == 0) {
        const std::string reason = png.message;
        png_image_free(&png);
        throw std::runtime_error(what + ": " + reason);
    }
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const std::uint8_t* p = &bytes[4 * i];
        // The bytes R, G, B, A are packed as 0xAARRGGBB: 12 34 56 FF becomes 0xFF123456.
        image.pixels[i] = static_cast<Rgba>(p[3]) << 24 | static_cast<Rgba>(p[0]) << 16 |
                          static_cast<Rgba>(p[1]) << 8 | p[2];
    }
    return image;
}

}  // namespace

Image ReadPng(const std::filesystem::path& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        throw std::runtime_error(path.string() + ": " + png.message);
    }
    return FinishRead(png, path.string());
}

Image DecodePng(const std::string& bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
        throw std::runtime_error(std::string("PNG bytes: ") + png.message);
    }
    return FinishRead(png, "PNG bytes");
}

Image RenderSvg(const std::filesystem::path& svg, int size) {
    const ScratchFolder scratch;
    const auto png = scratch.Path() / "rendered.png";
    const std::string command = "rsvg-convert --width=" + std::to_string(size) +
                                " --height=" + std::to_string(size) + " --output='" + png.string() +
                                "' '" + svg.string() + "'";
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("rsvg-convert could not draw " + svg.string() +
                                 " (is it installed? run scripts/deps)");
    }
    // The PNG is read in full before scratch goes out of scope and removes it.
    return ReadPng(png);
}

Image Drawn(const std::vector<std::string>& rows, const std::vector<Rgba>& palette) {
    Image image(rows.empty() ? 0 : static_cast<int>(rows.front().size()),
                static_cast<int>(rows.size()));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // A row shorter than the first throws std::out_of_range here. For the palette, 'b' -
            // 'a' gives index 1, while 'A' gives -32, which turns into a huge index and makes at()
            // throw too.
            const char letter = rows[static_cast<std::size_t>(y)].at(static_cast<std::size_t>(x));
            image.At(x, y) = letter == '.' ? desktop::kTransparent
                                           : palette.at(static_cast<std::size_t>(letter - 'a'));
        }
    }
    return image;
}

ScratchFolder::ScratchFolder() {
    // mkdtemp overwrites the X's in this string, so it needs a writable buffer, and path_ is taken
    // from it only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "desktop-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder in " + pattern);
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace desktop_test
