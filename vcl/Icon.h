#pragma once

#include <optional>
#include <string_view>

#include "snake/vcl/Object.h"
#include "snake/winsys/Export.h"
#include "snake/winsys/Surface.h"

namespace vcl {

// An icon: one image of up to 16 colours. Its stored form is text: lines starting with '#'
// are comments; then the width and height; then 16 palette entries as RRGGBB in hex; then one
// line per row with one hex digit, a palette index, per pixel.
class SNAKE_EXPORT TIcon : public TObject {
public:
    // Throws EReadError naming the line and the fault.
    void LoadFromText(std::string_view Text);
    bool Empty() const { return FImage.IsEmpty(); }
    const winsys::Surface& Image() const { return FImage; }

private:
    winsys::Surface FImage;
};

}  // namespace vcl
