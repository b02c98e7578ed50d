/*
 * Turns a browser key event into a virtual-key code by trying rules in order until one fits.
 * Keypad digits and the decimal key come first, since their meaning hangs on NumLock; then letters
 * by meaning, letters and digits by place, function keys by number, and last a table of the
 * remaining places. The order matters, because the earlier rules look at what the key means now
 * and the later ones only at where it sits.
 */
#include "snake/winsys/web/WebKeys.h"

#include <array>
#include <utility>

namespace winsys {
namespace {

struct Named {
    std::string_view code;
    Word key;
};

// The keys whose code the page names by their place, apart from letters, digits and F keys.
constexpr std::array kByPlace{
    Named{"Backspace", VK_BACK},
    Named{"Tab", VK_TAB},
    Named{"Enter", VK_RETURN},
    Named{"NumpadEnter", VK_RETURN},
    Named{"ShiftLeft", VK_SHIFT},
    Named{"ShiftRight", VK_SHIFT},
    Named{"ControlLeft", VK_CONTROL},
    Named{"ControlRight", VK_CONTROL},
    Named{"AltLeft", VK_MENU},
    Named{"AltRight", VK_MENU},
    Named{"Pause", VK_PAUSE},
    Named{"CapsLock", VK_CAPITAL},
    Named{"Escape", VK_ESCAPE},
    Named{"Space", VK_SPACE},
    Named{"PageUp", VK_PRIOR},
    Named{"PageDown", VK_NEXT},
    Named{"End", VK_END},
    Named{"Home", VK_HOME},
    Named{"ArrowLeft", VK_LEFT},
    Named{"ArrowUp", VK_UP},
    Named{"ArrowRight", VK_RIGHT},
    Named{"ArrowDown", VK_DOWN},
    Named{"PrintScreen", 0x2C},
    Named{"Insert", VK_INSERT},
    Named{"Delete", VK_DELETE},
    Named{"MetaLeft", 0x5B},
    Named{"MetaRight", 0x5C},
    Named{"ContextMenu", 0x5D},
    Named{"NumpadMultiply", 0x6A},
    Named{"NumpadAdd", 0x6B},
    Named{"NumpadSubtract", 0x6D},
    Named{"NumpadDivide", 0x6F},
    Named{"NumLock", 0x90},
    Named{"ScrollLock", 0x91},
    Named{"Semicolon", 0xBA},
    Named{"Equal", 0xBB},
    Named{"Comma", 0xBC},
    Named{"Minus", 0xBD},
    Named{"Period", 0xBE},
    Named{"Slash", 0xBF},
    Named{"Backquote", 0xC0},
    Named{"BracketLeft", 0xDB},
    Named{"Backslash", 0xDC},
    Named{"BracketRight", 0xDD},
    Named{"Quote", 0xDE},
    Named{"IntlBackslash", 0xE2},
};

// The keypad's keys with NumLock off, by the meaning the page gives them then.
constexpr std::array kKeypadNavigation{
    Named{"Insert", VK_INSERT},    Named{"End", VK_END},        Named{"ArrowDown", VK_DOWN},
    Named{"PageDown", VK_NEXT},    Named{"ArrowLeft", VK_LEFT}, Named{"Clear", VK_CLEAR},
    Named{"ArrowRight", VK_RIGHT}, Named{"Home", VK_HOME},      Named{"ArrowUp", VK_UP},
    Named{"PageUp", VK_PRIOR},     Named{"Delete", VK_DELETE},
};

template <std::size_t N>
std::optional<Word> Find(const std::array<Named, N>& table, std::string_view name) {
    for (const Named& entry : table) {
        if (entry.code == name) {
            return entry.key;
        }
    }
    return std::nullopt;
}

// The character of a name made of `prefix` and one character from `first` to `last`.
std::optional<char> Suffix(std::string_view name, std::string_view prefix, char first, char last) {
    // The length test leaves room for exactly one character, so "Digit5" gives '5' while "Numpad"
    // and "NumpadAdd" give nothing.
    if (name.size() != prefix.size() + 1 || !name.starts_with(prefix)) {
        return std::nullopt;
    }
    const char c = name.back();
    if (c < first || c > last) {
        return std::nullopt;
    }
    return c;
}

// Covers only the keys that NumLock changes. Others, such as NumpadEnter and NumpadAdd, give
// nothing here and are found by place in VirtualKeyOf.
std::optional<Word> Keypad(std::string_view code, std::string_view key) {
    const std::optional<char> digit = Suffix(code, "Numpad", '0', '9');
    if (!digit && code != "NumpadDecimal") {
        return std::nullopt;
    }
    // NumLock on: the key means its digit or the decimal point.
    if (key.size() == 1 && ((key[0] >= '0' && key[0] <= '9') || key[0] == '.' || key[0] == ',')) {
        // Numpad7 meaning "7" gives VK_NUMPAD0 + 7. The decimal key may mean a point or a comma,
        // depending on the layout, and gives VK_DECIMAL for both.
        return digit ? static_cast<Word>(VK_NUMPAD0 + (*digit - '0')) : VK_DECIMAL;
    }
    return Find(kKeypadNavigation, key);
}

}  // namespace

std::optional<Word> VirtualKeyOf(std::string_view code, std::string_view key) {
    if (code.starts_with("Numpad")) {
        if (const std::optional<Word> keypad = Keypad(code, key)) {
            return keypad;
        }
    }
    // A letter as the layout places it; where the key means no letter, as the key's place.
    if (key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= 'A' && key[0] <= 'Z'))) {
        // Clearing bit 0x20 makes a small letter a capital, whose character is also its
        // virtual-key code: 'a', 0x61, becomes 0x41. On a French layout the key at KeyQ means "a"
        // and so gives 'A'.
        return static_cast<Word>(key[0] & ~0x20);
    }
    // Reached when the meaning is not a single Latin letter, as on a Cyrillic layout, where the
    // key at KeyA still gives 'A'.
    if (const std::optional<char> letter = Suffix(code, "Key", 'A', 'Z')) {
        return static_cast<Word>(*letter);
    }
    // By place, so Shift does not matter: Digit1 gives '1' even while the key means "!".
    if (const std::optional<char> digit = Suffix(code, "Digit", '0', '9')) {
        return static_cast<Word>(*digit);
    }
    // F1 to F24: "F12" gives 12 and so VK_F1 + 11. A code such as "Fn" has the right length but no
    // number, and ends with nothing, as do numbers outside the range.
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        int number = 0;
        for (const char c : code.substr(1)) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            number = number * 10 + (c - '0');
        }
        if (number >= 1 && number <= 24) {
            return static_cast<Word>(VK_F1 + number - 1);
        }
        return std::nullopt;
    }
    // A place missing from the table gives nothing, and the host then drops the key event.
    return Find(kByPlace, code);
}

}  // namespace winsys
