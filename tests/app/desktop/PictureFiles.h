#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "snake/desktop/Image.h"

namespace desktop_test {

// Reads a PNG file through libpng, whatever its colour type; throws std::runtime_error with
// libpng's reason when it cannot.
desktop::Image ReadPng(const std::filesystem::path& path);
desktop::Image DecodePng(const std::string& bytes);

// Draws an SVG file `size` pixels square with rsvg-convert, a renderer of its own.
desktop::Image RenderSvg(const std::filesystem::path& svg, int size);

// A small picture drawn in letters, one row per string: each letter names a colour of `palette`
// ("a" its first entry, "b" its second, ...) and '.' is a transparent pixel.
desktop::Image Drawn(const std::vector<std::string>& rows,
                     const std::vector<desktop::Rgba>& palette);

// A scratch folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace desktop_test
