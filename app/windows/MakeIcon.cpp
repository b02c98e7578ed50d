// Writes the program's icon as a Windows icon file: the same design the framework reads as
// MAINICON, one image of 16 colours.
//
//   make_icon DESIGN.txt OUT.ico
//
// Runs on the build machine. The design is text: lines starting with '#' are comments; then
// "WIDTH HEIGHT", the 16 colours as RRGGBB, and one row of hexadecimal colour numbers per line.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kColours = 16;

struct Design {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB
    std::vector<std::string> rows;
};

int Hex(char c) {
    const std::string digits = "0123456789abcdef";
    const auto at = digits.find(static_cast<char>(c | 0x20));
    if (at == std::string::npos) {
        throw std::runtime_error(std::string("not a hexadecimal digit: '") + c + "'");
    }
    return static_cast<int>(at);
}

Design Read(std::istream& in) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.pop_back();
        }
        if (!line.empty() && line.front() != '#') {
            lines.push_back(line);
        }
    }
    Design design;
    if (lines.empty() || !(std::istringstream(lines[0]) >> design.width >> design.height) ||
        design.width <= 0 || design.height <= 0 || design.width > 256 || design.height > 256) {
        throw std::runtime_error("the first line must give the width and the height");
    }
    if (lines.size() != 1 + kColours + static_cast<std::size_t>(design.height)) {
        throw std::runtime_error("expected 16 colours and " + std::to_string(design.height) +
                                 " rows");
    }
    for (int i = 1; i <= kColours; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        if (line.size() != 6) {
            throw std::runtime_error("a colour is six hexadecimal digits: " + line);
        }
        std::uint32_t colour = 0;
        for (char c : line) {
            colour = colour << 4 | static_cast<std::uint32_t>(Hex(c));
        }
        design.palette.push_back(colour);
    }
    design.rows.assign(lines.begin() + 1 + kColours, lines.end());
    for (const std::string& row : design.rows) {
        if (row.size() != static_cast<std::size_t>(design.width)) {
            throw std::runtime_error("a row must have " + std::to_string(design.width) +
                                     " colours: " + row);
        }
        for (char c : row) {
            Hex(c);
        }
    }
    return design;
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
        const std::string& numbers = design.rows[static_cast<std::size_t>(y)];
        for (std::size_t x = 0; x < numbers.size(); ++x) {
            const int shift = x % 2 == 0 ? 4 : 0;
            row[x / 2] = static_cast<char>(row[x / 2] | Hex(numbers[x]) << shift);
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
