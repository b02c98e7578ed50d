#pragma once

#include <algorithm>
#include <cstdint>

#include "snake/vcl/Color.h"
#include "snake/vcl/Object.h"
#include "snake/winsys/Export.h"

namespace vcl {

enum TPenStyle : std::uint8_t {
    psSolid,  // the pen paints
    psClear,  // the pen leaves the pixels under it as they were
};

enum TPenMode : std::uint8_t {
    pmCopy,  // the pen's colour replaces the pixel
};

// What a canvas draws outlines with. A pen wider than one pixel stays inside the figure.
class SNAKE_EXPORT TPen : public TObject {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    // Widths below 1 count as 1.
    std::int32_t Width() const { return FWidth; }
    void SetWidth(std::int32_t Value) { FWidth = std::max(Value, 1); }
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value) { FStyle = Value; }
    // Pixels drawn always replace those under them.
    TPenMode Mode() const { return pmCopy; }

private:
    TColor FColor = clBlack;
    std::int32_t FWidth = 1;
    TPenStyle FStyle = psSolid;
};

}  // namespace vcl
