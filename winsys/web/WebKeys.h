#pragma once

#include <optional>
#include <string_view>

#include "snake/winsys/VirtualKeys.h"

namespace winsys {

// The virtual-key code of a page's key event, from its `code` (the key's place on the keyboard)
// and its `key` (what the key means now), or nothing for a key the window system has no code
// for. Letters follow the keyboard layout, as the window system's codes do; every other key goes
// by its place. The keypad follows NumLock, as the key's meaning tells it: off, its keys are the
// navigation keys printed on them (VK_LEFT, VK_HOME, VK_CLEAR for 5, ...); on, VK_NUMPAD0 to
// VK_NUMPAD9 and VK_DECIMAL.
std::optional<Word> VirtualKeyOf(std::string_view code, std::string_view key);

}  // namespace winsys
