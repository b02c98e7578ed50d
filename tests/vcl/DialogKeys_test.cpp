#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "snake/vcl/Application.h"
#include "snake/vcl/Form.h"
#include "snake/vcl/WinControl.h"
#include "support/vcl/FreshApplication.h"

namespace vcl {
namespace {

// A windowed control that notes the presses that reach it and may ask for Tab itself.
class TKeyControl : public TWinControl {
public:
    using TWinControl::TWinControl;
    bool WantsTab = false;
    std::vector<Word> Presses;

protected:
    bool WantsKey(Word Key) const override { return WantsTab && Key == VK_TAB; }
    void KeyDown(Word& Key, TShiftState Shift) override {
        Presses.push_back(Key);
        TWinControl::KeyDown(Key, Shift);
    }
};

// A shown form holding, in this order: tab stops A and B, N (no tab stop), and tab stop C.
class DialogKeys : public ::testing::Test {
protected:
    void SetUp() override {
        Form.reset(CreateForm<TForm>(nullptr));
        Form->SetBounds(0, 0, 400, 300);
        for (const char* Name : {"A", "B", "N", "C"}) {
            auto* Control = new TKeyControl(nullptr);
            Control->SetName(Name);
            Control->SetParent(Form.get());
            Control->SetBounds(10, 10 + 40 * Form->ControlCount(), 100, 30);
            Control->SetTabStop(std::string(Name) != "N");
        }
        Form->Show();
        Application->ProcessMessages();
    }

    TKeyControl& Control(const std::string& Name) const {
        for (int I = 0; I < Form->ControlCount(); ++I) {
            if (Form->Controls(I)->Name() == Name) {
                return dynamic_cast<TKeyControl&>(*Form->Controls(I));
            }
        }
        throw std::out_of_range("no control " + Name);
    }

    // The name of the control that has the keyboard focus, or "none".
    std::string Focused() const {
        for (int I = 0; I < Form->ControlCount(); ++I) {
            const auto* Windowed = dynamic_cast<const TWinControl*>(Form->Controls(I));
            if (Windowed != nullptr && Windowed->Focused()) {
                return Windowed->Name();
            }
        }
        return "none";
    }

    void Press(Word Key, winsys::Modifiers Modifiers = {}) {
        host.PressKey(Key, Modifiers);
        host.ReleaseKey(Key, Modifiers);
        Application->ProcessMessages();
    }

    winsys::HeadlessHost& host = testing_support::ResetApplicationAndHost();
    std::unique_ptr<TForm> Form;
};

struct Move {
    Word Key;
    winsys::Modifiers Modifiers;
    const char* Focus;  // after the press
};

TEST_F(DialogKeys, TabAndShiftTabGoRoundTheTabStopsInOrder) {
    ASSERT_EQ(Focused(), "A") << "the first tab stop takes the focus when the form opens";
    const Move Moves[] = {
        {VK_TAB, {}, "B"},
        {VK_TAB, {}, "C"},               // N is no tab stop
        {VK_TAB, {}, "A"},               // round from the last to the first
        {VK_TAB, {.shift = true}, "C"},  // and back round from the first to the last
        {VK_TAB, {.shift = true}, "B"},
        {VK_TAB, {.shift = true}, "A"},
        {VK_TAB, {.shift = true}, "C"},
    };
    for (const Move& Step : Moves) {
        Press(Step.Key, Step.Modifiers);
        EXPECT_EQ(Focused(), Step.Focus)
            << (Step.Modifiers.shift ? "Shift+Tab" : "Tab") << " towards " << Step.Focus;
    }
    for (const char* Name : {"A", "B", "N", "C"}) {
        EXPECT_TRUE(Control(Name).Presses.empty())
            << "the form took every Tab, " << Name << " saw one";
    }
}

TEST_F(DialogKeys, ArrowsGoRoundEveryControlTabStopOrNot) {
    const Move Moves[] = {
        {VK_RIGHT, {}, "B"}, {VK_DOWN, {}, "N"}, {VK_RIGHT, {}, "C"}, {VK_DOWN, {}, "A"},
        {VK_LEFT, {}, "C"},  {VK_UP, {}, "N"},   {VK_LEFT, {}, "B"},
    };
    for (const Move& Step : Moves) {
        Press(Step.Key, Step.Modifiers);
        EXPECT_EQ(Focused(), Step.Focus) << "key " << Step.Key << " towards " << Step.Focus;
    }
}

TEST_F(DialogKeys, TabWithCtrlOrAltAndKeysAControlAsksForStayWithTheControl) {
    Press(VK_TAB, {.ctrl = true});
    Press(VK_TAB, {.alt = true});
    EXPECT_EQ(Focused(), "A");
    EXPECT_EQ(Control("A").Presses, (std::vector<Word>{VK_TAB, VK_TAB}));

    Control("A").WantsTab = true;
    Press(VK_TAB);
    EXPECT_EQ(Focused(), "A");
    EXPECT_EQ(Control("A").Presses.size(), 3u);
    Press(VK_RIGHT);  // asked for Tab only
    EXPECT_EQ(Focused(), "B");
}

}  // namespace
}  // namespace vcl
