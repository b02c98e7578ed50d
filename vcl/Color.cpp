#include "snake/vcl/Color.h"

namespace vcl {

namespace {

// Red and blue trade places between the two layouts; green stays in the middle.
std::uint32_t SwapRedAndBlue(std::uint32_t Value) {
    return ((Value & 0xFF) << 16) | (Value & 0x00FF00) | ((Value >> 16) & 0xFF);
}

}  // namespace

TColor ColorToRGB(TColor Color) {
    if (Color < 0) {
        const winsys::Pixel System = winsys::GetSysColor(Color & 0xFF);
        return static_cast<TColor>(SwapRedAndBlue(System));
    }
    return Color;
}

winsys::Pixel ColorToPixel(TColor Color) {
    return SwapRedAndBlue(static_cast<std::uint32_t>(ColorToRGB(Color)));
}

TColor PixelToColor(winsys::Pixel Pixel) {
    return static_cast<TColor>(SwapRedAndBlue(Pixel));
}

}  // namespace vcl
