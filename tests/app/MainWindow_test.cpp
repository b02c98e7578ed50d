#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "snake/app/Unit1.h"
#include "snake/board/Snake.h"
#include "snake/vcl/Application.h"
#include "snake/vcl/PublishedTable.h"
#include "snake/winsys/WindowSystem.h"
#include "support/app/MainIcon.h"
#include "support/board/ProcessState.h"
#include "support/winsys/TimerHog.h"

using namespace vcl;
using winsys::ScrollBar;
using winsys::ShowState;
using winsys::System;

namespace {

class MainWindow : public testing_support::FreshProcessTest {
protected:
    void SetUp() override {
        host.SetFrameExtents({1, 20, 1, 5});
        host.SetExecutablePath("/usr/games/snake");
        Application->Initialize();
        Application->CreateForm(Form1);
    }

    TSnake* Board() const {
        return Form1->ControlCount() == 1 ? dynamic_cast<TSnake*>(Form1->Controls(0)) : nullptr;
    }

    // What Run does before it waits: show the main window and handle what that brings.
    void Start() {
        Form1->Show();
        Application->ProcessMessages();
    }

    winsys::HostWindow Window() const { return host.LastWindow(); }

    // Releases and presses reach the board as the window system routes them.
    void Type(Word Key, winsys::Modifiers Modifiers = {}) {
        host.PressKey(Key, Modifiers);
        host.ReleaseKey(Key, Modifiers);
        Application->ProcessMessages();
    }
};

TEST_F(MainWindow, OpensWithTheDescribedFrameCaptionTitleAndIcon) {
    Start();
    const auto& record = host.Window(Window());
    EXPECT_EQ(record.params.bounds, (winsys::Rect{192, 107, 192 + 509, 107 + 385}));
    EXPECT_EQ(record.params.caption, "Form1");
    EXPECT_EQ(record.params.title, "snake");
    EXPECT_TRUE(record.params.sizeable);
    EXPECT_TRUE(record.params.minimizeBox);
    EXPECT_TRUE(record.params.maximizeBox);
    EXPECT_EQ(record.state, ShowState::Normal);
    ASSERT_NE(Application->Icon(), nullptr);
    EXPECT_EQ(Application->Icon()->Width(), 32);
    EXPECT_EQ(Application->Icon()->Height(), 32);
    for (const auto& pixel : testing_support::kMainIconPixels) {
        EXPECT_EQ(Application->Icon()->At(pixel.x, pixel.y), pixel.rgb) << pixel.what;
    }
}

TEST_F(MainWindow, DescriptionAndDefaultsAreInForce) {
    EXPECT_EQ(Form1->Name(), "Form1");
    EXPECT_EQ(Form1->Caption(), "Form1");
    EXPECT_EQ(Form1->Color(), clBtnFace);
    EXPECT_EQ(Form1->Font()->Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(Form1->Font()->Color(), clWindowText);
    EXPECT_EQ(Form1->Font()->Height(), -11);
    EXPECT_EQ(Form1->Font()->Name(), "MS Sans Serif");
    EXPECT_TRUE(Form1->Font()->Style().Empty());
    EXPECT_FALSE(Form1->OldCreateOrder());
    EXPECT_EQ(Form1->PixelsPerInch(), 96);
    EXPECT_EQ(Form1->TextHeight(), 13);
    EXPECT_EQ(Form1->BorderStyle(), bsSizeable);
    EXPECT_EQ(Form1->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize, biMaximize}));
    EXPECT_EQ(Form1->Position(), poDesigned);
    EXPECT_EQ(Form1->WindowState(), wsNormal);
    EXPECT_EQ(Form1->FormStyle(), fsNormal);
    EXPECT_TRUE(Form1->AutoScroll());
    EXPECT_FALSE(Form1->KeyPreview());
    EXPECT_FALSE(Form1->Visible());
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_TRUE(Form1->HandleAllocated());  // made at once, hidden
    EXPECT_EQ(host.Window(Window()).state, ShowState::Hidden);
}

// A main window whose creation handler first notes what the window looks like.
class TWatchedForm1 : public TForm1 {
public:
    using TForm1::TForm1;
    struct Seen {
        std::int32_t Left, Top, Width, Height;
        std::string Caption;
        TColor Color;
        bool HasWindow;
    };
    static inline std::vector<Seen> Calls;

    void WatchedCreate(TObject* Sender) {
        Calls.push_back({Left(), Top(), Width(), Height(), Caption(), Color(), HandleAllocated()});
        FormCreate(Sender);
    }

protected:
    void Publish(TPublishedTable& Table) override {
        TForm1::Publish(Table);
        Table.AddMethod("FormCreate", TNotifyEvent(this, &TWatchedForm1::WatchedCreate));
    }
};

TEST(MainWindowCreation, DescriptionIsAppliedBeforeTheCreationHandlerRunsOnce) {
    testing_support::ResetProcessState();
    TWatchedForm1::Calls.clear();
    TWatchedForm1* Form = nullptr;
    Application->CreateForm(Form);
    ASSERT_EQ(TWatchedForm1::Calls.size(), 1u);
    const auto& Seen = TWatchedForm1::Calls[0];
    EXPECT_EQ(Seen.Left, 192);
    EXPECT_EQ(Seen.Top, 107);
    EXPECT_EQ(Seen.Width, 509);
    EXPECT_EQ(Seen.Height, 385);
    EXPECT_EQ(Seen.Caption, "Form1");
    EXPECT_EQ(Seen.Color, clBtnFace);
    EXPECT_FALSE(Seen.HasWindow);
}

TEST_F(MainWindow, BoardSitsFortyPixelsDownAt320By200AsTheOnlyTabStop) {
    TSnake* Snake = Board();
    ASSERT_NE(Snake, nullptr);
    EXPECT_EQ(Snake->Owner(), nullptr);
    EXPECT_EQ(Snake->Parent(), Form1);
    EXPECT_EQ(Snake->BoundsRect(), (TRect{0, 40, 320, 240}));
    EXPECT_TRUE(Snake->TabStop());
    Start();
    EXPECT_EQ(System().GetWindowRect(Snake->Handle()), (winsys::Rect{0, 40, 320, 240}));
}

TEST_F(MainWindow, BackgroundAroundTheBoardIsTheButtonFace) {
    Start();
    const winsys::Surface& Shown = host.Window(Window()).presented;
    const winsys::Pixel Face = ColorToPixel(clBtnFace);
    EXPECT_EQ(Shown.At(0, 0), Face);
    EXPECT_EQ(Shown.At(319, 39), Face);
    EXPECT_EQ(Shown.At(320, 40), Face);
    EXPECT_EQ(Shown.At(0, 240), Face);
    EXPECT_EQ(Shown.At(0, 40), 0xFFFFFFu);  // the board, white until its first tick
    EXPECT_EQ(Shown.At(319, 239), 0xFFFFFFu);
}

TEST_F(MainWindow, BoardHasTheFocusOnEveryActivation) {
    Start();
    EXPECT_TRUE(Board()->Focused());
    EXPECT_EQ(Form1->ActiveControl(), Board());

    host.Activate(Window(), false);
    Application->ProcessMessages();
    EXPECT_FALSE(Board()->Focused());
    host.Activate(Window(), true);
    Application->ProcessMessages();
    EXPECT_TRUE(Board()->Focused());
}

TEST_F(MainWindow, NavigationKeysLeaveTheFocusOnTheBoardAndReleasesStillSteer) {
    Start();
    const struct {
        Word Key;
        winsys::Modifiers Modifiers;
        TSnakeDirection Direction;
    } Cases[] = {
        {VK_TAB, {}, sdRight},
        {VK_TAB, {.shift = true}, sdRight},
        {VK_UP, {}, sdUp},
        {VK_LEFT, {}, sdLeft},
        {VK_DOWN, {}, sdDown},
        {VK_RIGHT, {}, sdRight},
        {VK_UP, {.alt = true}, sdUp},
        {VK_LEFT, {.shift = true}, sdLeft},
    };
    for (const auto& Case : Cases) {
        Type(Case.Key, Case.Modifiers);
        EXPECT_TRUE(Board()->Focused()) << "key " << Case.Key;
        EXPECT_EQ(Board()->Direction(), Case.Direction) << "key " << Case.Key;
    }
}

TEST_F(MainWindow, ScrollBarsFollowTheClientSize) {
    Start();
    const winsys::HWND Handle = Form1->Handle();
    const struct {
        winsys::Size Client;
        bool Horizontal;
        bool Vertical;
    } Cases[] = {
        {{501, 358}, false, false},
        {{320, 240}, false, false},
        {{319, 300}, true, false},
        {{400, 239}, false, true},
        {{330, 250}, false, false},
        {{330, 230}, true, true},
        // A shown bar takes 16 pixels from the other direction.
        {{335, 230}, true, true},
        {{336, 230}, false, true},
        {{310, 255}, true, true},
        {{310, 256}, true, false},
        {{200, 100}, true, true},
    };
    for (const auto& Case : Cases) {
        host.UserResize(Window(), Case.Client);
        Application->ProcessMessages();
        EXPECT_EQ(System().IsScrollBarShown(Handle, ScrollBar::Horizontal), Case.Horizontal)
            << Case.Client.width << " x " << Case.Client.height;
        EXPECT_EQ(System().IsScrollBarShown(Handle, ScrollBar::Vertical), Case.Vertical)
            << Case.Client.width << " x " << Case.Client.height;
    }
}

// The form follows the size the user gives the window, so that moving it later keeps that size.
TEST_F(MainWindow, FormKeepsTheSizeTheUserGaveTheWindow) {
    Start();
    const struct {
        winsys::Size Client;
        ShowState State;
    } Cases[] = {
        {{600, 450}, ShowState::Normal},
        {{1024, 768}, ShowState::Maximized},
        {{300, 200}, ShowState::Normal},
    };
    for (const auto& Case : Cases) {
        host.UserResize(Window(), Case.Client, Case.State);
        Application->ProcessMessages();
        const winsys::Rect Outer{192, 107, 192 + Case.Client.width + 2,
                                 107 + Case.Client.height + 25};
        EXPECT_EQ(Form1->BoundsRect(), (TRect{Outer.Left, Outer.Top, Outer.Right, Outer.Bottom}))
            << Case.Client.width << " x " << Case.Client.height;
    }

    Form1->SetLeft(100);
    EXPECT_EQ(host.Window(Window()).outer, (winsys::Rect{100, 107, 100 + 302, 107 + 225}));
    EXPECT_EQ(Form1->BoundsRect(), (TRect{100, 107, 100 + 302, 107 + 225}));
}

TEST_F(MainWindow, ScrollingBringsTheWholeBoardIntoViewAndBack) {
    Start();
    host.UserResize(Window(), {200, 100});
    Application->ProcessMessages();
    const winsys::Rect Client = System().GetClientRect(Form1->Handle());

    // Drag each thumb to its far end.
    host.Mouse(Window(), winsys::MouseAction::Press, {Client.Right + 8, 20});
    host.Mouse(Window(), winsys::MouseAction::Move, {Client.Right + 8, 500});
    host.Mouse(Window(), winsys::MouseAction::Release, {Client.Right + 8, 500});
    host.Mouse(Window(), winsys::MouseAction::Press, {20, Client.Bottom + 8});
    host.Mouse(Window(), winsys::MouseAction::Release, {900, Client.Bottom + 8});
    Application->ProcessMessages();
    EXPECT_EQ(Board()->Left() + Board()->Width(), Client.Right);
    EXPECT_EQ(Board()->Top() + Board()->Height(), Client.Bottom);
    EXPECT_EQ(Board()->Width(), 320);

    host.UserResize(Window(), {501, 358});
    Application->ProcessMessages();
    EXPECT_EQ(Board()->BoundsRect(), (TRect{0, 40, 320, 240}));
}

TEST_F(MainWindow, MaximisingKeepsTheBoardInPlace) {
    Start();
    Form1->SetWindowState(wsMaximized);
    Application->ProcessMessages();
    EXPECT_EQ(host.Window(Window()).state, ShowState::Maximized);
    EXPECT_EQ(Board()->BoundsRect(), (TRect{0, 40, 320, 240}));
    EXPECT_FALSE(System().IsScrollBarShown(Form1->Handle(), ScrollBar::Vertical));
}

// The two ways the program is told to end: its window's close box (or whatever else the user
// closes it with), and the end of the session at log-off or shut-down.
struct Ending {
    const char* name;
    void (*tell)(winsys::HeadlessHost& Host);
};

const Ending kEndings[] = {
    {"CloseRequest", [](winsys::HeadlessHost& Host) { Host.RequestClose(Host.LastWindow()); }},
    {"EndOfSession", [](winsys::HeadlessHost& Host) { Host.EndSession(); }},
};

// Runs the loop as Run does, but gives up once the host's clock has gone a minute on: a program
// that fails to end fails the test instead of ticking for ever. True when the loop ended.
bool RunForAMinute(winsys::HeadlessHost& Host) {
    Application->MainForm()->Show();
    const winsys::Millis Limit = Host.Now() + 60000;
    while (!Application->Terminated() && Host.Now() < Limit) {
        Application->HandleMessage();
    }
    return Application->Terminated();
}

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class MainWindowEnding : public MainWindow, public ::testing::WithParamInterface<Ending> {};

TEST_P(MainWindowEnding, EndsTheLoop) {
    GetParam().tell(host);
    EXPECT_TRUE(RunForAMinute(host));
    EXPECT_TRUE(Form1->HandleAllocated());  // destroyed only when the application frees it
}

INSTANTIATE_TEST_SUITE_P(Ways, MainWindowEnding, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace

namespace {

// A main window whose board counts its steps and notes how it was destroyed.
class TWatchedBoard : public TSnake {
public:
    explicit TWatchedBoard(TComponent* AOwner) : TSnake(AOwner) {}
    ~TWatchedBoard() override {
        ++Destroyed;
        ParentWindowWasGone = Parent() == nullptr || !Parent()->HandleAllocated();
        OwnWindowWasGone = !HandleAllocated();
    }
    void Step() override {
        // A loop that the ending failed to end is ended here: the test fails rather than hangs.
        if (++Steps == 100) {
            Application->Terminate();
        }
        TSnake::Step();
    }
    static void ResetCounts() {
        Destroyed = 0;
        Steps = 0;
        ParentWindowWasGone = false;
        OwnWindowWasGone = false;
    }
    static inline int Destroyed = 0;
    static inline int Steps = 0;
    static inline bool ParentWindowWasGone = false;
    static inline bool OwnWindowWasGone = false;
};

class TBoardWatchingForm1 : public TForm1 {
public:
    using TForm1::TForm1;
    void WatchedCreate(TObject*) {
        auto* Board = new TWatchedBoard(nullptr);
        Board->SetParent(this);
        Board->SetTop(40);
    }

protected:
    void Publish(TPublishedTable& Table) override {
        TForm1::Publish(Table);
        Table.AddMethod("FormCreate", TNotifyEvent(this, &TBoardWatchingForm1::WatchedCreate));
    }
};

// The program is told to end while a tick is due: the loop ends before it handles the tick, and
// the board, freed with the window, never steps again.
TEST(MainWindowShutDown, BoardIsDestroyedOnceAfterTheWindowAndNothingStepsAfterTheLoop) {
    for (const Ending& ending : kEndings) {
        SCOPED_TRACE(ending.name);
        winsys::HeadlessHost& Host = testing_support::ResetProcessState();
        TWatchedBoard::ResetCounts();
        TBoardWatchingForm1* Form = nullptr;
        Application->CreateForm(Form);
        Form->Show();
        Application->ProcessMessages();
        Host.Advance(400);
        Application->ProcessMessages();
        ASSERT_EQ(TWatchedBoard::Steps, 1);

        Host.Advance(400);
        ending.tell(Host);
        Application->Run();
        EXPECT_TRUE(Application->Terminated());
        EXPECT_EQ(TWatchedBoard::Steps, 1) << "the loop stepped after it was told to end";

        // At exit the application frees what it owns: the window, and with it the board.
        delete Form;
        EXPECT_EQ(TWatchedBoard::Steps, 1);
        EXPECT_EQ(TWatchedBoard::Destroyed, 1);
        EXPECT_TRUE(TWatchedBoard::ParentWindowWasGone);
        EXPECT_TRUE(TWatchedBoard::OwnWindowWasGone);
        EXPECT_EQ(System().TimerCount(), 0u);
        EXPECT_TRUE(Host.Window(Host.LastWindow()).destroyed);
    }
}

// Told to end before the loop runs, while the window is still being made, the program ends as
// soon as the loop starts, having shown its window.
TEST(MainWindowStartUp, EndOfSessionBeforeTheLoopEndsItAtOnce) {
    winsys::HeadlessHost& Host = testing_support::ResetProcessState();
    Host.EndSession();
    Application->CreateForm(Form1);
    EXPECT_TRUE(RunForAMinute(Host));
    EXPECT_EQ(Host.Window(Host.LastWindow()).state, ShowState::Normal);
}

TEST(MainWindowStartUp, FailingBoardIsReportedAndTheWindowOpensWithoutIt) {
    winsys::HeadlessHost& Host = testing_support::ResetProcessState();
    Host.SetExecutablePath("/usr/games/snake");
    auto Hog = std::make_unique<testing_support::TimerHog>();  // no timer left for the board
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(Form1->ControlCount(), 0);
    ASSERT_EQ(Host.MessageBoxes().size(), 1u);
    EXPECT_EQ(Host.MessageBoxes()[0].text, "Not enough timers available");
    EXPECT_EQ(Host.MessageBoxes()[0].caption, "snake");
    EXPECT_EQ(Host.MessageBoxes()[0].icon, winsys::MessageIcon::Error);

    Hog.reset();
    Form1->Show();
    Application->ProcessMessages();
    EXPECT_EQ(Host.Window(Host.LastWindow()).state, ShowState::Normal);
    // Nothing but the window's background where the board would have been.
    EXPECT_EQ(Host.Window(Host.LastWindow()).presented.At(100, 100), ColorToPixel(clBtnFace));
}

}  // namespace
