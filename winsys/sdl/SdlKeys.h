#pragma once

#include <SDL_events.h>
#include <SDL_keyboard.h>

#include <array>
#include <optional>

#include "snake/winsys/VirtualKeys.h"

namespace winsys {

// The virtual-key code of an SDL key, or nothing for a key the window system has no code for.
// Letters and punctuation follow the keyboard layout, as the window system's codes do; the
// digit row and every other key go by the key's place on the keyboard. The keypad follows
// NumLock as the key's own modifier state tells it: off, its keys are the navigation keys
// printed on them (VK_LEFT, VK_HOME, VK_CLEAR for 5, ...); on, VK_NUMPAD0 to VK_NUMPAD9 and
// VK_DECIMAL.
std::optional<Word> VirtualKeyOf(const SDL_Keysym& key);

// Codes for the key events of one keyboard. A key's repeats and its release get the code its
// press got, so that NumLock switched while a keypad key is held cannot leave a key down that
// is never released.
class KeyCodes {
public:
    std::optional<Word> Of(const SDL_KeyboardEvent& event);

private:
    std::array<Word, SDL_NUM_SCANCODES> pressedAs_{};  // by scancode; 0 while not held
};

}  // namespace winsys
