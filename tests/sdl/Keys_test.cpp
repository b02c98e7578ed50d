#include <string>
#include <vector>

#include "HostTest.h"
#include "snake/winsys/sdl/SdlKeys.h"

namespace sdltest {
namespace {

using namespace winsys;

class KeysTest : public ManagedHostTest {
protected:
    void SetUp() override {
        ManagedHostTest::SetUp();
        opened_ = Open("Keys");
    }

    std::optional<KeyEvent> NextKey(bool down, Word key) {
        return WaitFor<KeyEvent>([&](const KeyEvent& e) { return e.down == down && e.key == key; });
    }

    Opened opened_;
};

struct KeyCase {
    const char* keysym;
    Word key;
};

TEST_F(KeysTest, KeysArriveAsVirtualKeyCodes) {
    const std::vector<KeyCase> cases = {
        {"Left", VK_LEFT},
        {"Up", VK_UP},
        {"Right", VK_RIGHT},
        {"Down", VK_DOWN},
        {"Tab", VK_TAB},
        {"Return", VK_RETURN},
        {"KP_Enter", VK_RETURN},
        {"Escape", VK_ESCAPE},
        {"space", VK_SPACE},
        {"BackSpace", VK_BACK},
        {"Insert", VK_INSERT},
        {"Delete", VK_DELETE},
        {"Home", VK_HOME},
        {"End", VK_END},
        {"Prior", VK_PRIOR},
        {"Next", VK_NEXT},
        {"a", 'A'},
        {"m", 'M'},
        {"z", 'Z'},
        {"0", '0'},
        {"1", '1'},
        {"9", '9'},
        {"F1", VK_F1},
        {"F10", VK_F10},
        {"F12", VK_F1 + 11},
        {"comma", 0xBC},
        {"minus", 0xBD},
        {"Shift_L", VK_SHIFT},
        {"Shift_R", VK_SHIFT},
        {"Control_L", VK_CONTROL},
        {"Alt_L", VK_MENU},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.keysym);
        if (!x_.CanType(c.keysym)) {
            ADD_FAILURE() << "the test keyboard has no key for " << c.keysym;
            continue;
        }
        x_.Key(c.keysym, true);
        const auto down = NextKey(true, c.key);
        x_.Key(c.keysym, false);
        const auto up = NextKey(false, c.key);
        ASSERT_TRUE(down.has_value());
        ASSERT_TRUE(up.has_value());
        EXPECT_EQ(down->window, opened_.window);
        EXPECT_FALSE(down->repeat);
        EXPECT_FALSE(up->repeat);
    }
    for (const KeyEvent& key : Logged<KeyEvent>()) {
        const bool isModifier = key.key == VK_SHIFT || key.key == VK_CONTROL || key.key == VK_MENU;
        if (!isModifier) {
            EXPECT_EQ(key.modifiers, Modifiers{}) << "key " << key.key;
        }
    }
}

struct KeypadCase {
    const char* keysym;  // the keypad key, named as with NumLock off
    SDL_Scancode code;
    Word numLockOff;
    Word numLockOn;
};

// With NumLock off, the keypad is a second set of navigation keys: its arrows steer and are
// dialog keys. With NumLock on, its keys are digits. The keys around it are the same either way.
const std::vector<KeypadCase> kKeypad = {
    {"KP_Insert", SDL_SCANCODE_KP_0, VK_INSERT, VK_NUMPAD0},
    {"KP_End", SDL_SCANCODE_KP_1, VK_END, VK_NUMPAD0 + 1},
    {"KP_Down", SDL_SCANCODE_KP_2, VK_DOWN, VK_NUMPAD0 + 2},
    {"KP_Next", SDL_SCANCODE_KP_3, VK_NEXT, VK_NUMPAD0 + 3},
    {"KP_Left", SDL_SCANCODE_KP_4, VK_LEFT, VK_NUMPAD0 + 4},
    {"KP_Begin", SDL_SCANCODE_KP_5, VK_CLEAR, VK_NUMPAD0 + 5},
    {"KP_Right", SDL_SCANCODE_KP_6, VK_RIGHT, VK_NUMPAD0 + 6},
    {"KP_Home", SDL_SCANCODE_KP_7, VK_HOME, VK_NUMPAD0 + 7},
    {"KP_Up", SDL_SCANCODE_KP_8, VK_UP, VK_NUMPAD0 + 8},
    {"KP_Prior", SDL_SCANCODE_KP_9, VK_PRIOR, VK_NUMPAD0 + 9},
    {"KP_Delete", SDL_SCANCODE_KP_PERIOD, VK_DELETE, VK_DECIMAL},
    {"KP_Enter", SDL_SCANCODE_KP_ENTER, VK_RETURN, VK_RETURN},
    {"KP_Add", SDL_SCANCODE_KP_PLUS, 0x6B, 0x6B},
    {"Left", SDL_SCANCODE_LEFT, VK_LEFT, VK_LEFT},
    {"Home", SDL_SCANCODE_HOME, VK_HOME, VK_HOME},
};

SDL_KeyboardEvent KeyboardEvent(SDL_Scancode code, bool down, Uint16 mod, bool repeat = false) {
    SDL_KeyboardEvent event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.repeat = repeat ? 1 : 0;
    event.keysym.scancode = code;
    event.keysym.sym = SDL_SCANCODE_TO_KEYCODE(code);
    event.keysym.mod = mod;
    return event;
}

TEST(KeypadCodes, FollowTheKeysOwnNumLockState) {
    for (const KeypadCase& c : kKeypad) {
        SCOPED_TRACE(c.keysym);
        for (const Uint16 others : {KMOD_NONE, KMOD_LSHIFT, KMOD_CAPS}) {
            EXPECT_EQ(VirtualKeyOf(KeyboardEvent(c.code, true, others).keysym), c.numLockOff);
            EXPECT_EQ(VirtualKeyOf(KeyboardEvent(c.code, true, others | KMOD_NUM).keysym),
                      c.numLockOn);
        }
    }
}

// NumLock switched while a keypad key is held: its repeats and its release keep the code of
// its press, so that no key is left down for good, nor released that was never pressed.
TEST(KeypadCodes, HeldKeyKeepsTheCodeOfItsPress) {
    struct Switch {
        const char* name;
        Uint16 atPress;
        Uint16 afterwards;
    };
    for (const Switch& s : {Switch{"on while held", KMOD_NONE, KMOD_NUM},
                            Switch{"off while held", KMOD_NUM, KMOD_NONE}}) {
        SCOPED_TRACE(s.name);
        KeyCodes codes;
        const Word pressed = s.atPress == KMOD_NUM ? VK_NUMPAD0 + 4 : VK_LEFT;
        const Word fresh = s.afterwards == KMOD_NUM ? VK_NUMPAD0 + 4 : VK_LEFT;
        EXPECT_EQ(codes.Of(KeyboardEvent(SDL_SCANCODE_KP_4, true, s.atPress)), pressed);
        EXPECT_EQ(codes.Of(KeyboardEvent(SDL_SCANCODE_KP_4, true, s.afterwards, true)), pressed);
        EXPECT_EQ(codes.Of(KeyboardEvent(SDL_SCANCODE_KP_4, false, s.afterwards)), pressed);
        // Pressed again, the key has the code of the state it is pressed in.
        EXPECT_EQ(codes.Of(KeyboardEvent(SDL_SCANCODE_KP_4, true, s.afterwards)), fresh);
        EXPECT_EQ(codes.Of(KeyboardEvent(SDL_SCANCODE_KP_4, false, s.atPress)), fresh);
        // A release with no press seen is named as it stands.
        EXPECT_EQ(codes.Of(KeyboardEvent(SDL_SCANCODE_KP_8, false, s.atPress)),
                  s.atPress == KMOD_NUM ? VK_NUMPAD0 + 8 : VK_UP);
    }
}

// The keypad typed on the real keyboard, in both NumLock states; the test leaves NumLock off,
// as the display starts.
class KeypadTest : public KeysTest {
protected:
    void TearDown() override {
        x_.SetNumLock(false);
        KeysTest::TearDown();
    }

    // The next key event other than those of the Num_Lock key itself.
    std::optional<KeyEvent> NextKeypadKey(bool down) {
        return WaitFor<KeyEvent>(
            [&](const KeyEvent& e) { return e.down == down && e.key != kNumLockKey; });
    }

    static constexpr Word kNumLockKey = 0x90;
};

TEST_F(KeypadTest, KeypadFollowsNumLock) {
    for (const bool numLock : {false, true, false}) {
        SCOPED_TRACE(numLock ? "NumLock on" : "NumLock off");
        x_.SetNumLock(numLock);
        for (const KeypadCase& c : kKeypad) {
            SCOPED_TRACE(c.keysym);
            const Word expected = numLock ? c.numLockOn : c.numLockOff;
            x_.Tap(c.keysym);
            const auto down = NextKeypadKey(true);
            const auto up = NextKeypadKey(false);
            ASSERT_TRUE(down.has_value());
            ASSERT_TRUE(up.has_value());
            EXPECT_EQ(down->key, expected);
            EXPECT_EQ(up->key, expected);
        }
    }
}

// Switched while another window had the keyboard, NumLock holds once the window has it again.
TEST_F(KeypadTest, NumLockSwitchedElsewhereHoldsOnReturn) {
    const XWindow other = x_.CreateWindow({600, 500, 800, 600}, "Other", false);
    x_.Map(other);
    for (const bool numLock : {true, false}) {
        SCOPED_TRACE(numLock ? "switched on" : "switched off");
        x_.Activate(other);
        ASSERT_TRUE(WaitFor<ActivateEvent>([](const ActivateEvent& e) { return !e.active; }));
        x_.SetNumLock(numLock);
        x_.Activate(opened_.client);
        ASSERT_TRUE(WaitFor<ActivateEvent>([](const ActivateEvent& e) { return e.active; }));
        x_.Tap("KP_Up");
        const auto up = NextKeypadKey(false);
        ASSERT_TRUE(up.has_value());
        EXPECT_EQ(up->key, numLock ? VK_NUMPAD0 + 8 : VK_UP);
    }
    x_.Destroy(other);
}

struct ChordCase {
    const char* modifier;
    const char* keysym;
    Word key;
    Modifiers held;
};

// The release of a key with a modifier held arrives as well as its press; Alt included, which
// makes it a system key to the window system.
TEST_F(KeysTest, ModifiersHeldAreReportedOnPressAndRelease) {
    const std::vector<ChordCase> cases = {
        {"Shift_L", "Tab", VK_TAB, {true, false, false}},
        {"Control_L", "Right", VK_RIGHT, {false, true, false}},
        {"Alt_L", "Left", VK_LEFT, {false, false, true}},
        {"Alt_L", "Down", VK_DOWN, {false, false, true}},
    };
    for (const ChordCase& c : cases) {
        SCOPED_TRACE(std::string(c.modifier) + "+" + c.keysym);
        x_.Key(c.modifier, true);
        x_.Key(c.keysym, true);
        x_.Key(c.keysym, false);
        x_.Key(c.modifier, false);
        const auto down = NextKey(true, c.key);
        const auto up = NextKey(false, c.key);
        ASSERT_TRUE(down.has_value());
        ASSERT_TRUE(up.has_value());
        EXPECT_EQ(down->modifiers, c.held);
        EXPECT_EQ(up->modifiers, c.held);
    }
}

TEST_F(KeysTest, HeldKeyRepeatsAsFlaggedPresses) {
    x_.SetAutoRepeat(150, 30);
    x_.Key("Right", true);
    const auto first = NextKey(true, VK_RIGHT);
    const auto repeated = NextKey(true, VK_RIGHT);
    x_.Key("Right", false);
    const auto released = NextKey(false, VK_RIGHT);
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(repeated.has_value()) << "no repeat came";
    ASSERT_TRUE(released.has_value());
    EXPECT_FALSE(first->repeat);
    EXPECT_TRUE(repeated->repeat);
    EXPECT_FALSE(released->repeat);
}

// SDL releases every held key when its window loses the keyboard. The window system does not,
// so a key held while the user switches away must not look released to the game.
TEST_F(KeysTest, FocusLostWithAKeyHeldReleasesNothing) {
    const XWindow other = x_.CreateWindow({600, 500, 800, 600}, "Other", false);
    x_.Map(other);
    ASSERT_TRUE(WaitFor<ActivateEvent>([](const ActivateEvent& e) { return !e.active; }))
        << "the other window did not take the keyboard";
    x_.Activate(opened_.client);
    ASSERT_TRUE(WaitFor<ActivateEvent>([](const ActivateEvent& e) { return e.active; }));

    x_.Key("Left", true);
    ASSERT_TRUE(NextKey(true, VK_LEFT).has_value());
    x_.Activate(other);
    ASSERT_TRUE(WaitFor<ActivateEvent>([](const ActivateEvent& e) { return !e.active; }));
    x_.Key("Left", false);

    // Back again with Up held since the other window had the keyboard: no press is made up.
    x_.Key("Up", true);
    x_.Activate(opened_.client);
    ASSERT_TRUE(WaitFor<ActivateEvent>([](const ActivateEvent& e) { return e.active; }));
    x_.Key("Up", false);
    x_.Tap("Down");
    ASSERT_TRUE(NextKey(false, VK_DOWN).has_value()) << "keys flow again";

    for (const KeyEvent& key : Logged<KeyEvent>()) {
        EXPECT_FALSE(!key.down && key.key == VK_LEFT) << "a release that never happened here";
        EXPECT_FALSE(key.down && key.key == VK_UP) << "a press that never happened here";
    }
    const auto keys = Logged<KeyEvent>();
    ASSERT_GE(keys.size(), 3u);
    EXPECT_TRUE(keys.front().down && keys.front().key == VK_LEFT);
    EXPECT_TRUE(keys.back().key == VK_DOWN && !keys.back().down);
}

}  // namespace
}  // namespace sdltest
