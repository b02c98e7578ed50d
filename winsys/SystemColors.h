#pragma once

#include <cstdint>

#include "snake/winsys/Export.h"
#include "snake/winsys/Surface.h"

namespace winsys {

// Indices of the system's colours, as the window system numbers them.
inline constexpr std::int32_t COLOR_SCROLLBAR = 0;
inline constexpr std::int32_t COLOR_BACKGROUND = 1;
inline constexpr std::int32_t COLOR_ACTIVECAPTION = 2;
inline constexpr std::int32_t COLOR_INACTIVECAPTION = 3;
inline constexpr std::int32_t COLOR_MENU = 4;
inline constexpr std::int32_t COLOR_WINDOW = 5;
inline constexpr std::int32_t COLOR_WINDOWFRAME = 6;
inline constexpr std::int32_t COLOR_MENUTEXT = 7;
inline constexpr std::int32_t COLOR_WINDOWTEXT = 8;
inline constexpr std::int32_t COLOR_CAPTIONTEXT = 9;
inline constexpr std::int32_t COLOR_HIGHLIGHT = 13;
inline constexpr std::int32_t COLOR_HIGHLIGHTTEXT = 14;
inline constexpr std::int32_t COLOR_BTNFACE = 15;
inline constexpr std::int32_t COLOR_BTNSHADOW = 16;
inline constexpr std::int32_t COLOR_GRAYTEXT = 17;
inline constexpr std::int32_t COLOR_BTNTEXT = 18;
inline constexpr std::int32_t COLOR_BTNHIGHLIGHT = 20;
inline constexpr std::int32_t COLOR_3DDKSHADOW = 21;

// The colour the installed host's system uses for `index`, as a pixel, asked anew on each call;
// an index it does not know gives black.
SNAKE_EXPORT Pixel GetSysColor(std::int32_t index);

}  // namespace winsys
