#pragma once

#include <cstdint>

#include "snake/winsys/Export.h"

namespace winsys {

// Indices of the sizes the system gives its own parts, as the window system numbers them.
inline constexpr std::int32_t SM_CXVSCROLL = 2;   // width of a vertical scroll bar
inline constexpr std::int32_t SM_CYHSCROLL = 3;   // height of a horizontal scroll bar
inline constexpr std::int32_t SM_CYVSCROLL = 20;  // height of a vertical scroll bar's arrow button
inline constexpr std::int32_t SM_CXHSCROLL = 21;  // width of a horizontal scroll bar's arrow button

// The size, in pixels, that the system uses for `index`; an index it does not know gives 0.
SNAKE_EXPORT std::int32_t GetSystemMetrics(std::int32_t index);

}  // namespace winsys
