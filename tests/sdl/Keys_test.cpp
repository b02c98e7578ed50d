#include <string>
#include <vector>

#include "HostTest.h"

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
        {"KP_1", 0x61},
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
