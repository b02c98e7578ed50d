#pragma once

#include <filesystem>

#include "snake/desktop/Image.h"

namespace desktop {

// The icon's design from the text file the program carries as its icon resource, read by the
// program's own icon reader, every pixel opaque. Throws std::runtime_error naming the file, and
// the line when the text is at fault.
Image ReadIconDesign(const std::filesystem::path& path);

}  // namespace desktop
