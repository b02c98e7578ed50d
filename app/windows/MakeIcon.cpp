// Writes the program's icon as a Windows icon file: the design the framework reads as MAINICON,
// read by the framework's own reader, as one image of 16 colours.
//
//   make_icon DESIGN.txt OUT.ico
//
// Runs on the build machine.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "snake/vcl/Icon.h"

namespace {

constexpr int kColours = 16;

// The design as a 16-colour image: its palette and each pixel's number in it, row by row.
struct Design {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB
    std::vector<int> numbers;
};

// The icon reader gives the colours themselves; the palette is made again from them, as the
// design has at most 16 distinct colours.
Design FromImage(const winsys::Surface& image) {
    Design design{image.Width(), image.Height(), {}, {}};
    for (const winsys::Pixel colour : image.Pixels()) {
        auto at = std::find(design.palette.begin(), design.palette.end(), colour);
        if (at == design.palette.end()) {
            at = design.palette.insert(at, colour);
        }
        design.numbers.push_back(static_cast<int>(at - design.palette.begin()));
    }
    design.palette.resize(kColours);
    return design;
}

Design Read(std::istream& in) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    vcl::TIcon icon;
    icon.LoadFromText(text);
    return FromImage(icon.Image());
}

void Put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// One image: a bitmap header of twice the height (colours, then the mask), the palette, the
// colour numbers four bits each, bottom row first, and a mask of zeros: every pixel opaque.
std::string Image(const Design& design) {
    const auto width = static_cast<std::uint32_t>(design.width);
    const auto height = static_cast<std::uint32_t>(design.height);
    const std::uint32_t colourStride = (width * 4 + 31) / 32 * 4;
    const std::uint32_t maskStride = (width + 31) / 32 * 4;
    std::string image;
    Put32(image, 40);
    Put32(image, width);
    Put32(image, height * 2);
    Put16(image, 1);  // planes
    Put16(image, 4);  // bits a pixel
    Put32(image, 0);  // no compression
    Put32(image, (colourStride + maskStride) * height);
    Put32(image, 0);
    Put32(image, 0);
    Put32(image, kColours);
    Put32(image, 0);
    for (std::uint32_t colour : design.palette) {
        Put32(image, colour);  // 0x00RRGGBB is stored blue, green, red, 0
    }
    for (auto y = static_cast<int>(height) - 1; y >= 0; --y) {
        std::string row(colourStride, '\0');
        for (std::size_t x = 0; x < width; ++x) {
            const int shift = x % 2 == 0 ? 4 : 0;
            const int number = design.numbers[static_cast<std::size_t>(y) * width + x];
            row[x / 2] = static_cast<char>(row[x / 2] | number << shift);
        }
        image += row;
    }
    image.append(static_cast<std::size_t>(maskStride * height), '\0');
    return image;
}

std::string IconFile(const Design& design) {
    const std::string image = Image(design);
    std::string file;
    Put16(file, 0);
    Put16(file, 1);  // an icon
    Put16(file, 1);  // of one image
    file += static_cast<char>(design.width == 256 ? 0 : design.width);
    file += static_cast<char>(design.height == 256 ? 0 : design.height);
    file += static_cast<char>(kColours);
    file += '\0';
    Put16(file, 1);
    Put16(file, 4);
    Put32(file, static_cast<std::uint32_t>(image.size()));
    Put32(file, 6 + 16);  // where the image starts
    return file + image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_icon DESIGN.txt OUT.ico\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) {
            throw std::runtime_error("cannot be read");
        }
        const std::string icon = IconFile(Read(in));
        std::ofstream out(argv[2], std::ios::binary);
        if (!(out << icon) || !out.flush()) {
            std::cerr << "make_icon: " << argv[2] << ": cannot be written\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "make_icon: " << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
