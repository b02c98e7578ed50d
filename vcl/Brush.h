#pragma once

#include <cstdint>

#include "snake/vcl/Color.h"
#include "snake/vcl/Object.h"
#include "snake/winsys/Export.h"

namespace vcl {

enum TBrushStyle : std::uint8_t {
    bsSolid,  // the brush paints
    bsClear,  // the brush leaves the pixels under it as they were
};

// What a canvas fills areas with.
class SNAKE_EXPORT TBrush : public TObject {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value) { FStyle = Value; }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

}  // namespace vcl
