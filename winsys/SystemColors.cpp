#include "snake/winsys/SystemColors.h"

#include <array>

#include "snake/winsys/Host.h"
#include "snake/winsys/WindowSystem.h"

namespace winsys {

namespace {

// A light, plain scheme: grey faces, white windows, black text, a blue selection.
constexpr std::array<Pixel, 22> kColours = {
    0xC0C0C0,  // COLOR_SCROLLBAR
    0x000000,  // COLOR_BACKGROUND
    0x3060A0,  // COLOR_ACTIVECAPTION
    0xA0A0A0,  // COLOR_INACTIVECAPTION
    0xF0F0F0,  // COLOR_MENU
    0xFFFFFF,  // COLOR_WINDOW
    0x000000,  // COLOR_WINDOWFRAME
    0x000000,  // COLOR_MENUTEXT
    0x000000,  // COLOR_WINDOWTEXT
    0xFFFFFF,  // COLOR_CAPTIONTEXT
    0xC0C0C0,  // 10, active border
    0xC0C0C0,  // 11, inactive border
    0x808080,  // 12, application workspace
    0x3060C0,  // COLOR_HIGHLIGHT
    0xFFFFFF,  // COLOR_HIGHLIGHTTEXT
    0xF0F0F0,  // COLOR_BTNFACE
    0x808080,  // COLOR_BTNSHADOW
    0x808080,  // COLOR_GRAYTEXT
    0x000000,  // COLOR_BTNTEXT
    0x000000,  // 19, inactive caption text
    0xFFFFFF,  // COLOR_BTNHIGHLIGHT
    0x404040,  // COLOR_3DDKSHADOW
};

}  // namespace

Pixel Host::SysColor(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= kColours.size()) {
        return 0;
    }
    return kColours[static_cast<std::size_t>(index)];
}

Pixel GetSysColor(std::int32_t index) {
    return System().SysColor(index);
}

}  // namespace winsys
