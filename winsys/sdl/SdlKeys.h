#pragma once

#include <SDL_keyboard.h>

#include <optional>

#include "snake/winsys/VirtualKeys.h"

namespace winsys {

// The virtual-key code of an SDL key, or nothing for a key the window system has no code for.
// Letters and punctuation follow the keyboard layout, as the window system's codes do; the
// digit row and every other key go by the key's place on the keyboard.
std::optional<Word> VirtualKeyOf(const SDL_Keysym& key);

}  // namespace winsys
