// Makes the desktop's icon files from the design the program carries as its icon, so that the
// two cannot drift apart:
//
//   icon_export DESIGN OUTPUT NAME SIZE...
//
// writes OUTPUT/<SIZE>x<SIZE>/apps/NAME.png for each size and OUTPUT/scalable/apps/NAME.svg,
// the layout of an icon theme.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "snake/desktop/IconDesign.h"
#include "snake/desktop/IconScaling.h"
#include "snake/desktop/PngFile.h"
#include "snake/desktop/SvgFile.h"

namespace {

namespace fs = std::filesystem;
using desktop::Image;

// Accepts a text only if std::stoi uses it up to the end: "16px" stops after 2 of 4 characters and
// is refused.
int ReadSize(const std::string& text) {
    std::size_t used = 0;
    int size = 0;
    try {
        size = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // An empty text passes the first test, as `used` and its length are both 0; it is refused
    // because `size` is still 0.
    if (used != text.size() || size < 1) {
        throw std::runtime_error("not a size in pixels: \"" + text + "\"");
    }
    return size;
}

// Makes the folder before naming the file in it, because neither std::ofstream nor WritePng
// creates directories. A folder that already exists is no error, so a second run works.
fs::path InTheme(const fs::path& output, const std::string& folder, const std::string& file) {
    const fs::path apps = output / folder / "apps";
    fs::create_directories(apps);
    return apps / file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s DESIGN OUTPUT NAME SIZE...\n", argv[0]);
        return 2;
    }
    try {
        const Image design = desktop::ReadIconDesign(argv[1]);
        const fs::path output = argv[2];
        const std::string name = argv[3];
        // Sizes are checked and written one at a time, so a bad one ends the run with the files
        // before it already in place.
        for (int i = 4; i < argc; ++i) {
            const int size = ReadSize(argv[i]);
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            desktop::WritePng(desktop::IconAtSize(design, size),
                              InTheme(output, folder, name + ".png"));
        }
        // The SVG is made from the unscaled design, as it has no fixed size.
        const fs::path svg = InTheme(output, "scalable", name + ".svg");
        std::ofstream file(svg, std::ios::binary | std::ios::trunc);
        file << desktop::SvgOf(design);
        // Closing flushes the buffer, so a write that fails only then still shows in the test
        // below.
        file.close();
        if (!file) {
            throw std::runtime_error("cannot write " + svg.string());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
