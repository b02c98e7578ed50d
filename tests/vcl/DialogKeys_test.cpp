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

// A key press or release as a control's handler heard it.
struct Heard {
    std::string Control;
    Word Key;
    bool Down;
    TShiftState Shift;
    friend bool operator==(const Heard&, const Heard&) = default;
};

void PrintTo(const Heard& Key, std::ostream* Out) {
    *Out << Key.Control << (Key.Down ? " down " : " up ") << Key.Key
         << (Key.Shift.Contains(ssShift) ? " Shift" : "")
         << (Key.Shift.Contains(ssCtrl) ? " Ctrl" : "")
         << (Key.Shift.Contains(ssAlt) ? " Alt" : "");
}

// A windowed control that notes the presses that reach it and may ask for Tab itself; it notes
// every key it hears, with the modifiers it is told, in a log it may share with others.
class TKeyControl : public TWinControl {
public:
    using TWinControl::TWinControl;
    bool WantsTab = false;
    std::vector<Word> Presses;
    std::vector<Heard>* Log = nullptr;

protected:
    bool WantsKey(Word Key) const override { return WantsTab && Key == VK_TAB; }
    void KeyDown(Word& Key, TShiftState Shift) override {
        Presses.push_back(Key);
        Note(Key, true, Shift);
        TWinControl::KeyDown(Key, Shift);
    }
    void KeyUp(Word& Key, TShiftState Shift) override {
        Note(Key, false, Shift);
        TWinControl::KeyUp(Key, Shift);
    }

private:
    void Note(Word Key, bool Down, TShiftState Shift) {
        if (Log != nullptr) {
            Log->push_back({Name(), Key, Down, Shift});
        }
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
            Control->Log = &Log;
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
    std::vector<Heard> Log;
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

// TabOrder moves a control in the round, whatever order the controls were placed in; one given
// a place before it has a parent takes it when it gets one.
TEST_F(DialogKeys, TabOrderRearrangesTheRound) {
    const auto Order = [&] {
        std::vector<std::string> Names;
        std::vector<TWinControl*> List;
        Form->GetTabOrderList(List);
        for (const TWinControl* Windowed : List) {
            Names.push_back(Windowed->Name() + "=" + std::to_string(Windowed->TabOrder()));
        }
        return Names;
    };
    EXPECT_EQ(Order(), (std::vector<std::string>{"A=0", "B=1", "N=2", "C=3"}));
    Control("C").SetTabOrder(0);
    Control("A").SetTabOrder(99);  // out of range: last
    EXPECT_EQ(Order(), (std::vector<std::string>{"C=0", "B=1", "N=2", "A=3"}));
    Control("B").SetTabOrder(-1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"C=0", "N=1", "A=2", "B=3"}));

    auto* Late = new TKeyControl(nullptr);  // the form, its parent, frees it
    Late->SetName("D");
    EXPECT_EQ(Late->TabOrder(), -1);
    Late->SetTabOrder(1);
    EXPECT_EQ(Late->TabOrder(), 1);
    Late->SetTabStop(true);
    Late->SetParent(Form.get());
    EXPECT_EQ(Order(), (std::vector<std::string>{"C=0", "D=1", "N=2", "A=3", "B=4"}));

    ASSERT_EQ(Focused(), "A");
    const Move Moves[] = {{VK_TAB, {}, "B"}, {VK_TAB, {}, "C"},   {VK_TAB, {}, "D"},
                          {VK_TAB, {}, "A"}, {VK_RIGHT, {}, "B"}, {VK_RIGHT, {}, "C"}};
    for (const Move& Step : Moves) {
        Press(Step.Key, Step.Modifiers);
        EXPECT_EQ(Focused(), Step.Focus) << "key " << Step.Key << " towards " << Step.Focus;
    }

    Late->SetParent(nullptr);
    EXPECT_EQ(Late->TabOrder(), -1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"C=0", "N=1", "A=2", "B=3"}));
    delete Late;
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

// A chord typed in one burst, as a fast typist or a busy program has it: every key is in before
// the program takes the first key message. Each message still carries the modifiers of its own
// moment, so the form reads Shift+Tab and Ctrl+Tab for what they are.
struct Burst {
    const char* Name;
    std::vector<winsys::KeyEvent> Keys;
    const char* Focus;            // afterwards
    std::vector<Heard> Expected;  // what the controls heard
};

winsys::KeyEvent Down(Word Key, winsys::Modifiers Held) {
    return {winsys::HostWindow::None, true, Key, Held, false};
}

winsys::KeyEvent Up(Word Key, winsys::Modifiers Held = {}) {
    return {winsys::HostWindow::None, false, Key, Held, false};
}

TEST_F(DialogKeys, ChordsTypedInOneBurstKeepTheModifiersOfEachMoment) {
    using winsys::VK_CONTROL;
    const winsys::Modifiers Shift{.shift = true};
    const winsys::Modifiers Ctrl{.ctrl = true};
    const Burst Bursts[] = {
        // The form takes the Tab press and goes back round; the rest reaches C.
        {"Shift+Tab",
         {Down(VK_SHIFT, Shift), Down(VK_TAB, Shift), Up(VK_TAB, Shift), Up(VK_SHIFT)},
         "C",
         {{"A", VK_SHIFT, true, {ssShift}},
          {"C", VK_TAB, false, {ssShift}},
          {"C", VK_SHIFT, false, {}}}},
        {"Ctrl+Tab",
         {Down(VK_CONTROL, Ctrl), Down(VK_TAB, Ctrl), Up(VK_TAB, Ctrl), Up(VK_CONTROL)},
         "C",
         {{"C", VK_CONTROL, true, {ssCtrl}},
          {"C", VK_TAB, true, {ssCtrl}},
          {"C", VK_TAB, false, {ssCtrl}},
          {"C", VK_CONTROL, false, {}}}},
        // Shift let go before the key it changed.
        {"Shift+A",
         {Down(VK_SHIFT, Shift), Down('A', Shift), Up(VK_SHIFT), Up('A')},
         "C",
         {{"C", VK_SHIFT, true, {ssShift}},
          {"C", 'A', true, {ssShift}},
          {"C", VK_SHIFT, false, {}},
          {"C", 'A', false, {}}}},
    };
    for (const Burst& Chord : Bursts) {
        Log.clear();
        for (const winsys::KeyEvent& Key : Chord.Keys) {
            host.Queue(Key);
        }
        Application->ProcessMessages();
        EXPECT_EQ(Focused(), Chord.Focus) << Chord.Name;
        EXPECT_EQ(Log, Chord.Expected) << Chord.Name;
    }
}

}  // namespace
}  // namespace vcl
