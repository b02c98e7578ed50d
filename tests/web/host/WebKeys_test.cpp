#include "snake/winsys/web/WebKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace winsys {
namespace {

struct KeyCase {
    std::string_view code;  // the key's place, as the page names it
    std::string_view key;   // what it means now
    std::optional<Word> expected;
};

// Codes as the platform's own keyboard driver gives them for the same keys.
constexpr KeyCase kKeys[] = {
    {"ArrowLeft", "ArrowLeft", 0x25},
    {"ArrowUp", "ArrowUp", 0x26},
    {"ArrowRight", "ArrowRight", 0x27},
    {"ArrowDown", "ArrowDown", 0x28},
    // The keypad with NumLock off: the navigation keys printed on it.
    {"Numpad4", "ArrowLeft", 0x25},
    {"Numpad8", "ArrowUp", 0x26},
    {"Numpad6", "ArrowRight", 0x27},
    {"Numpad2", "ArrowDown", 0x28},
    {"Numpad5", "Clear", 0x0C},
    {"Numpad7", "Home", 0x24},
    {"Numpad1", "End", 0x23},
    {"Numpad9", "PageUp", 0x21},
    {"Numpad3", "PageDown", 0x22},
    {"Numpad0", "Insert", 0x2D},
    {"NumpadDecimal", "Delete", 0x2E},
    // With NumLock on: its digits and its decimal point, whatever the layout's separator.
    {"Numpad0", "0", 0x60},
    {"Numpad4", "4", 0x64},
    {"Numpad5", "5", 0x65},
    {"Numpad9", "9", 0x69},
    {"NumpadDecimal", ".", 0x6E},
    {"NumpadDecimal", ",", 0x6E},
    {"NumpadEnter", "Enter", 0x0D},
    {"NumpadAdd", "+", 0x6B},
    // Letters as the layout places them; the digit row by its place.
    {"KeyA", "a", 'A'},
    {"KeyQ", "a", 'A'},
    {"KeyZ", "Z", 'Z'},
    {"KeyS", "\xc3\x9f", 'S'},  // a letter the codes have none for goes by its place
    {"Digit1", "!", '1'},
    {"Digit0", "0", '0'},
    {"Tab", "Tab", 0x09},
    {"Space", " ", 0x20},
    {"Enter", "Enter", 0x0D},
    {"Escape", "Escape", 0x1B},
    {"ShiftLeft", "Shift", 0x10},
    {"ControlRight", "Control", 0x11},
    {"AltLeft", "Alt", 0x12},
    {"F1", "F1", 0x70},
    {"F10", "F10", 0x79},
    {"F24", "F24", 0x87},
    {"Semicolon", ";", 0xBA},
    {"IntlBackslash", "<", 0xE2},
    // Keys the window system has no code for change nothing.
    {"", "", std::nullopt},
    {"F25", "F25", std::nullopt},
    {"F0", "F0", std::nullopt},
    {"Fn", "Fn", std::nullopt},
    {"KeyAB", "", std::nullopt},
    {"Numpad", "", std::nullopt},
    {"NumpadX", "", std::nullopt},
    {"AudioVolumeUp", "AudioVolumeUp", std::nullopt},
    {"Unidentified", "Unidentified", std::nullopt},
};

TEST(WebKeys, PageKeysGetThePlatformsCodes) {
    for (const KeyCase& c : kKeys) {
        EXPECT_EQ(VirtualKeyOf(c.code, c.key), c.expected)
            << "code \"" << c.code << "\", key \"" << c.key << "\"";
    }
}

}  // namespace
}  // namespace winsys
