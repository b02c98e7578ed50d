#pragma once

#include <cstdint>

#include "snake/winsys/Export.h"
#include "snake/winsys/Surface.h"
#include "snake/winsys/SystemColors.h"

namespace vcl {

// A colour as 0x00BBGGRR. A negative value names one of the system's colours instead: its low
// byte is the window system's colour index (see ColorToRGB).
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

// No colour at all: what reading a pixel outside a canvas gives.
inline constexpr TColor clNone = 0x1FFFFFFF;

// The system's colours, resolved when they are used.
inline constexpr TColor SystemColor(std::int32_t Index) {
    return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(Index & 0xFF));
}
inline constexpr TColor clScrollBar = SystemColor(winsys::COLOR_SCROLLBAR);
inline constexpr TColor clWindow = SystemColor(winsys::COLOR_WINDOW);
inline constexpr TColor clWindowText = SystemColor(winsys::COLOR_WINDOWTEXT);
inline constexpr TColor clHighlight = SystemColor(winsys::COLOR_HIGHLIGHT);
inline constexpr TColor clHighlightText = SystemColor(winsys::COLOR_HIGHLIGHTTEXT);
inline constexpr TColor clBtnFace = SystemColor(winsys::COLOR_BTNFACE);
inline constexpr TColor clBtnShadow = SystemColor(winsys::COLOR_BTNSHADOW);
inline constexpr TColor clGrayText = SystemColor(winsys::COLOR_GRAYTEXT);
inline constexpr TColor clBtnText = SystemColor(winsys::COLOR_BTNTEXT);
inline constexpr TColor clBtnHighlight = SystemColor(winsys::COLOR_BTNHIGHLIGHT);
inline constexpr TColor cl3DDkShadow = SystemColor(winsys::COLOR_3DDKSHADOW);

// The colour as 0x00BBGGRR, with a system colour looked up now; an index the system does not
// know gives black.
SNAKE_EXPORT TColor ColorToRGB(TColor Color);

// Between the framework's colours and the window system's 0x00RRGGBB pixels.
SNAKE_EXPORT winsys::Pixel ColorToPixel(TColor Color);
SNAKE_EXPORT TColor PixelToColor(winsys::Pixel Pixel);

}  // namespace vcl
