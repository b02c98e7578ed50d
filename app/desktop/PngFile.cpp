#include "snake/desktop/PngFile.h"

#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace desktop {
namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgba = 6;

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>(value >> shift & 0xFF));
    }
}

// A chunk: its length, its type, its data, then the CRC of type and data.
void PutChunk(std::string& out, const char (&type)[5], const std::string& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.append(type, 4);
    out += data;
    const auto* checked = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    PutBigEndian(out, static_cast<std::uint32_t>(
                          crc32(crc32(0, Z_NULL, 0), checked, static_cast<uInt>(4 + data.size()))));
}

// Each row is preceded by its filter type; 0 leaves the bytes as they are.
std::string RawRows(const Image& image) {
    std::string raw;
    raw.reserve(static_cast<std::size_t>(image.height) *
                (1 + 4 * static_cast<std::size_t>(image.width)));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            const Rgba pixel = image.At(x, y);
            for (int shift : {16, 8, 0, 24}) {
                raw.push_back(static_cast<char>(pixel >> shift & 0xFF));
            }
        }
    }
    return raw;
}

std::string Compressed(const std::string& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("zlib could not compress the image");
    }
    packed.resize(size);
    return packed;
}

}  // namespace

std::string EncodePng(const Image& image) {
    if (image.width <= 0 || image.height <= 0) {
        throw std::invalid_argument("a PNG file cannot hold an empty image");
    }
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(image.width));
    PutBigEndian(header, static_cast<std::uint32_t>(image.height));
    // Bit depth, colour type, then compression, filter and interlace methods, all 0.
    header += {static_cast<char>(kBitDepth), static_cast<char>(kColourTypeRgba), 0, 0, 0};

    std::string png(kSignature, sizeof kSignature - 1);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", Compressed(RawRows(image)));
    PutChunk(png, "IEND", {});
    return png;
}

void WritePng(const Image& image, const std::filesystem::path& path) {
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
