#pragma once

#include <cstdint>

namespace winsys {

// 16-bit virtual-key codes, as the window system numbers them.
using Word = std::uint16_t;

inline constexpr Word VK_BACK = 0x08;
inline constexpr Word VK_TAB = 0x09;
inline constexpr Word VK_CLEAR = 0x0C;  // the keypad's 5 with NumLock off
inline constexpr Word VK_RETURN = 0x0D;
inline constexpr Word VK_SHIFT = 0x10;
inline constexpr Word VK_CONTROL = 0x11;
inline constexpr Word VK_MENU = 0x12;  // Alt
inline constexpr Word VK_PAUSE = 0x13;
inline constexpr Word VK_CAPITAL = 0x14;
inline constexpr Word VK_ESCAPE = 0x1B;
inline constexpr Word VK_SPACE = 0x20;
inline constexpr Word VK_PRIOR = 0x21;
inline constexpr Word VK_NEXT = 0x22;
inline constexpr Word VK_END = 0x23;
inline constexpr Word VK_HOME = 0x24;
inline constexpr Word VK_LEFT = 0x25;
inline constexpr Word VK_UP = 0x26;
inline constexpr Word VK_RIGHT = 0x27;
inline constexpr Word VK_DOWN = 0x28;
inline constexpr Word VK_INSERT = 0x2D;
inline constexpr Word VK_DELETE = 0x2E;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A, as their ASCII codes.
inline constexpr Word VK_NUMPAD0 = 0x60;  // VK_NUMPAD0 + n is the keypad's n with NumLock on
inline constexpr Word VK_DECIMAL = 0x6E;
inline constexpr Word VK_F1 = 0x70;  // VK_F1 + n - 1 is Fn, up to F24
inline constexpr Word VK_F10 = 0x79;
inline constexpr Word VK_F24 = 0x87;

}  // namespace winsys
