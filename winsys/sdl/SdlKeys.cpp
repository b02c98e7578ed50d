/*
 * Turns SDL key events into the window system's virtual-key codes. KeyCodes::Of takes each event,
 * answers repeats and releases from the code it stored at the press, and otherwise asks
 * VirtualKeyOf. VirtualKeyOf tries the keypad's navigation meanings first, then what the layout
 * puts on the key, and last the key's place on the keyboard. The helpers are stateless lookups
 * that return nothing for a key they do not cover, so that the next one can be tried; the only
 * state kept between events is the table in KeyCodes.
 */
#include "snake/winsys/sdl/SdlKeys.h"

namespace winsys {
namespace {

// Codes the window system numbers but has no name for in its header.
constexpr Word VK_SNAPSHOT = 0x2C;
constexpr Word VK_LWIN = 0x5B;
constexpr Word VK_RWIN = 0x5C;
constexpr Word VK_APPS = 0x5D;
constexpr Word VK_MULTIPLY = 0x6A;
constexpr Word VK_ADD = 0x6B;
constexpr Word VK_SUBTRACT = 0x6D;
constexpr Word VK_DIVIDE = 0x6F;
constexpr Word VK_NUMLOCK = 0x90;
constexpr Word VK_SCROLL = 0x91;
constexpr Word VK_OEM_1 = 0xBA;  // ;:
constexpr Word VK_OEM_PLUS = 0xBB;
constexpr Word VK_OEM_COMMA = 0xBC;
constexpr Word VK_OEM_MINUS = 0xBD;
constexpr Word VK_OEM_PERIOD = 0xBE;
constexpr Word VK_OEM_2 = 0xBF;  // /?
constexpr Word VK_OEM_3 = 0xC0;  // `~
constexpr Word VK_OEM_4 = 0xDB;  // [{
constexpr Word VK_OEM_5 = 0xDC;  // \|
constexpr Word VK_OEM_6 = 0xDD;  // ]}
constexpr Word VK_OEM_7 = 0xDE;  // '"
constexpr Word VK_OEM_102 = 0xE2;

// The punctuation keys: their place on the keyboard, what a US layout prints on them, and their
// code.
struct Punctuation {
    SDL_Scancode place;
    SDL_Keycode printed;
    Word key;
};
// Searched two ways: ByPunctuation matches the printed character, ByPlace the position. A new row
// therefore takes effect in both.
constexpr Punctuation kPunctuation[] = {
    {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_EQUALS, SDLK_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, SDLK_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_MINUS, SDLK_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, SDLK_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, SDLK_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, VK_OEM_3},
    {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, VK_OEM_7},
};

// Maps a run of consecutive values onto a run of consecutive codes: SDL_SCANCODE_C lies 2 past
// SDL_SCANCODE_A, so 'A' + 2 gives 'C'. Both runs must be in the same order without gaps, and the
// caller checks the range first.
Word Offset(Word first, int from, int value) {
    return static_cast<Word>(first + (value - from));
}

std::optional<Word> ByPlace(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return Offset('A', SDL_SCANCODE_A, code);
    }
    // The top row runs 1 to 9, then 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return Offset('1', SDL_SCANCODE_1, code);
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return Offset(VK_F1, SDL_SCANCODE_F1, code);
    }
    // SDL's scancodes for F13 to F24 do not follow on from F12, while the virtual-key codes do, so
    // this run needs its own start: F13 is VK_F1 + 12.
    if (code >= SDL_SCANCODE_F13 && code <= SDL_SCANCODE_F24) {
        return Offset(VK_F1 + 12, SDL_SCANCODE_F13, code);
    }
    // SDL numbers the keypad 1 to 9 and then 0, but VK_NUMPAD0 comes before VK_NUMPAD1. The run
    // starts at 1 here, and 0 has its own case below.
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) {
        return Offset(VK_NUMPAD0 + 1, SDL_SCANCODE_KP_1, code);
    }
    for (const Punctuation& punctuation : kPunctuation) {
        if (punctuation.place == code) {
            return punctuation.key;
        }
    }
    switch (code) {
        case SDL_SCANCODE_0:
            return Word{'0'};
        case SDL_SCANCODE_KP_0:
            return VK_NUMPAD0;
        case SDL_SCANCODE_BACKSPACE:
            return VK_BACK;
        case SDL_SCANCODE_TAB:
            return VK_TAB;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER:
            return VK_RETURN;
        // Left and right modifiers share one code here, whereas the two GUI keys below keep
        // separate ones.
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return VK_SHIFT;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
            return VK_CONTROL;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
            return VK_MENU;
        case SDL_SCANCODE_PAUSE:
            return VK_PAUSE;
        case SDL_SCANCODE_CAPSLOCK:
            return VK_CAPITAL;
        case SDL_SCANCODE_ESCAPE:
            return VK_ESCAPE;
        case SDL_SCANCODE_SPACE:
            return VK_SPACE;
        case SDL_SCANCODE_PAGEUP:
            return VK_PRIOR;
        case SDL_SCANCODE_PAGEDOWN:
            return VK_NEXT;
        case SDL_SCANCODE_END:
            return VK_END;
        case SDL_SCANCODE_HOME:
            return VK_HOME;
        case SDL_SCANCODE_LEFT:
            return VK_LEFT;
        case SDL_SCANCODE_UP:
            return VK_UP;
        case SDL_SCANCODE_RIGHT:
            return VK_RIGHT;
        case SDL_SCANCODE_DOWN:
            return VK_DOWN;
        case SDL_SCANCODE_PRINTSCREEN:
            return VK_SNAPSHOT;
        case SDL_SCANCODE_INSERT:
            return VK_INSERT;
        case SDL_SCANCODE_DELETE:
            return VK_DELETE;
        case SDL_SCANCODE_LGUI:
            return VK_LWIN;
        case SDL_SCANCODE_RGUI:
            return VK_RWIN;
        case SDL_SCANCODE_APPLICATION:
            return VK_APPS;
        case SDL_SCANCODE_KP_MULTIPLY:
            return VK_MULTIPLY;
        case SDL_SCANCODE_KP_PLUS:
            return VK_ADD;
        case SDL_SCANCODE_KP_MINUS:
            return VK_SUBTRACT;
        case SDL_SCANCODE_KP_PERIOD:
            return VK_DECIMAL;
        case SDL_SCANCODE_KP_DIVIDE:
            return VK_DIVIDE;
        case SDL_SCANCODE_NUMLOCKCLEAR:
            return VK_NUMLOCK;
        case SDL_SCANCODE_SCROLLLOCK:
            return VK_SCROLL;
        // Reached only when the layout's character for this key was not matched first. A key
        // printing '<', which kPunctuation lacks, ends up here.
        case SDL_SCANCODE_NONUSBACKSLASH:
            return VK_OEM_102;
        default:
            return std::nullopt;
    }
}

std::optional<Word> ByPunctuation(SDL_Keycode printed) {
    for (const Punctuation& punctuation : kPunctuation) {
        if (punctuation.printed == printed) {
            return punctuation.key;
        }
    }
    return std::nullopt;
}

// The keypad's digits and its point with NumLock off: the navigation keys printed beside them.
std::optional<Word> KeypadNavigation(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_KP_0:
            return VK_INSERT;
        case SDL_SCANCODE_KP_1:
            return VK_END;
        case SDL_SCANCODE_KP_2:
            return VK_DOWN;
        case SDL_SCANCODE_KP_3:
            return VK_NEXT;
        case SDL_SCANCODE_KP_4:
            return VK_LEFT;
        case SDL_SCANCODE_KP_5:
            return VK_CLEAR;
        case SDL_SCANCODE_KP_6:
            return VK_RIGHT;
        case SDL_SCANCODE_KP_7:
            return VK_HOME;
        case SDL_SCANCODE_KP_8:
            return VK_UP;
        case SDL_SCANCODE_KP_9:
            return VK_PRIOR;
        case SDL_SCANCODE_KP_PERIOD:
            return VK_DELETE;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<Word> VirtualKeyOf(const SDL_Keysym& key) {
    // With NumLock off, only the keypad's digits and point are answered here; its Enter and
    // operators get nothing from KeypadNavigation and go on to ByPlace.
    if ((key.mod & KMOD_NUM) == 0) {
        if (auto navigation = KeypadNavigation(key.scancode)) {
            return navigation;
        }
    }
    // The digit row keeps its digits whatever a layout prints on it.
    const bool digitRow = key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_0;
    if (!digitRow) {
        // Letters and punctuation are named by what the layout puts on the key, where that is
        // a Latin letter or ASCII punctuation; other layouts fall back to the key's place.
        if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
            // On a French layout the key in the US position of A carries 'q', so it gives 'Q'.
            return Offset('A', SDLK_a, key.sym);
        }
        if (auto punctuation = ByPunctuation(key.sym)) {
            return punctuation;
        }
    }
    // A Cyrillic letter matches neither test above, so its key gets the code of the US letter in
    // that place.
    return ByPlace(key.scancode);
}

std::optional<Word> KeyCodes::Of(const SDL_KeyboardEvent& event) {
    const auto scancode = static_cast<std::size_t>(event.keysym.scancode);
    // The scancode indexes the table, so one beyond its end is translated afresh and not
    // remembered.
    if (scancode >= pressedAs_.size()) {
        return VirtualKeyOf(event.keysym);
    }
    Word& pressedAs = pressedAs_[scancode];
    const bool down = event.state == SDL_PRESSED;
    // Keypad 7 pressed with NumLock on is stored as VK_NUMPAD7; if NumLock then goes off, its
    // repeats and release still give VK_NUMPAD7, not VK_HOME. The release also clears the entry,
    // through the reference.
    if (pressedAs != 0 && (!down || event.repeat != 0)) {
        const Word key = pressedAs;
        if (!down) {
            pressedAs = 0;
        }
        return key;
    }
    const auto key = VirtualKeyOf(event.keysym);
    // Reached by a new press, or by a repeat or release with no stored code. A release, or a key
    // without a code, leaves 0, so the next event for that key is translated again.
    pressedAs = down && key ? *key : 0;
    return key;
}

}  // namespace winsys
