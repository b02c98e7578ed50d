/*
 * Runs a board inside a form on a headless window system and checks its timer, keyboard, size and
 * repainting from outside. Time moves only when a test advances the host's clock, and due messages
 * are handled when the test processes them, so each tick can be placed to the millisecond.
 * TWatchedSnake counts steps and drawings on the way to the real ones, while Shown and Presents
 * look at what reached the window. Tests without the SnakeControl fixture reset the process state
 * themselves where they need it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "snake/board/Snake.h"
#include "snake/vcl/Application.h"
#include "snake/vcl/Bitmap.h"
#include "snake/vcl/Exception.h"
#include "snake/vcl/Form.h"
#include "snake/winsys/WindowSystem.h"
#include "support/AllocationCounter.h"
#include "support/board/BoardCells.h"
#include "support/board/BoardPicture.h"
#include "support/board/ProcessState.h"
#include "support/winsys/TimerHog.h"

using namespace vcl;
using namespace testing_support;
using winsys::System;

namespace {

// A board that counts its steps and drawings and can be told to fail in its next drawing.
class TWatchedSnake : public TSnake {
public:
    using TSnake::TSnake;
    int Steps = 0;
    int Draws = 0;
    bool FailNextDraw = false;
    // Shared by the boards of the whole process, so a test sets it to 0 before it counts.
    static inline int Destroyed = 0;

    ~TWatchedSnake() override { ++Destroyed; }
    void Step() override {
        ++Steps;
        TSnake::Step();
    }
    void Draw() override {
        ++Draws;
        if (FailNextDraw) {
            // Cleared before the throw, so one drawing fails and the next works again.
            FailNextDraw = false;
            throw Exception("drawing failed");
        }
        TSnake::Draw();
    }
    TBitmap* Bitmap() { return FImage->Picture()->Bitmap(); }
};

// A board on a shown window, with a clock the test moves by hand.
class SnakeControl : public FreshProcessTest {
protected:
    void SetUp() override {
        Form.reset(CreateForm<TForm>(nullptr));
        Form->SetBounds(0, 0, 400, 300);
        // It has no owner, and its countdown starts here. SetUp never advances the clock, so a
        // test begins with the full 400 milliseconds ahead of it.
        Board = new TWatchedSnake(nullptr);
        Board->SetParent(Form.get());
        Board->SetTop(40);
        Form->Show();
        Application->ProcessMessages();
    }

    // Moves the clock and handles everything that falls due.
    void Elapse(winsys::Millis Milliseconds) {
        // The clock moves in one jump before any message is handled, so a jump over several
        // periods brings one tick, not several.
        host.Advance(Milliseconds);
        Application->ProcessMessages();
    }

    void Release(Word Key) {
        host.ReleaseKey(Key);
        Application->ProcessMessages();
    }

    // Row 40 is the top that SetUp gives the board, so the picture starts at the board's own
    // corner.
    Picture Shown() const { return PictureAt(host.Window(host.LastWindow()).presented, 0, 40); }
    int Presents() const { return host.Window(host.LastWindow()).presentCount; }

    std::unique_ptr<TForm> Form;
    TWatchedSnake* Board = nullptr;  // its parent, the form, frees it
};

TEST_F(SnakeControl, StepsEvery400MillisecondsFromConstruction) {
    EXPECT_EQ(Board->Speed(), 400);
    Elapse(399);
    EXPECT_EQ(Board->Steps, 0);
    Elapse(1);
    EXPECT_EQ(Board->Steps, 1);
    Elapse(400);
    EXPECT_EQ(Board->Steps, 2);
}

TEST_F(SnakeControl, ShowsWhiteUntilTheFirstTickThenTheFirstTicksPicture) {
    EXPECT_TRUE(Board->Focused());
    EXPECT_TRUE(SamePicture(Shown(), Plain(kWhite)));
    Elapse(399);
    EXPECT_TRUE(SamePicture(Shown(), Plain(kWhite)));
    Elapse(1);
    // One step moves the start cells 10 to 12 to columns 11 to 13; (0, 0) is the first food of a
    // fresh run.
    EXPECT_TRUE(SamePicture(Shown(), Expected({{11, 10}, {12, 10}, {13, 10}, {0, 0}})));
}

TEST_F(SnakeControl, TickThatLeavesTheFieldShowsTheStartPositionWithoutFood) {
    // The head starts in column 12, so 19 steps bring it to 31, the last column. The 20th tick
    // takes it out of the field and the game starts over.
    for (int Tick = 0; Tick < 19; ++Tick) {
        Elapse(400);
    }
    EXPECT_EQ(Cells(*Board).back(), (TPoint{31, 10}));
    Elapse(400);
    EXPECT_TRUE(SamePicture(Shown(), Expected({{10, 10}, {11, 10}, {12, 10}})));
}

TEST_F(SnakeControl, EachTickRepaintsTheBoardOnceWithOneChangeNotice) {
    int Notices = 0;
    TBitmap* Bitmap = Board->Bitmap();
    const TNotifyEvent PictureHandling = Bitmap->OnChange();
    ASSERT_TRUE(PictureHandling);
    // The handling the picture bound, counted on its way.
    struct Counted {
        int* Count;
        const TNotifyEvent* Inner;
        void operator()(TObject* Sender) const {
            ++*Count;
            (*Inner)(Sender);
        }
    };
    // The new handler takes the place of the picture's own, so it passes each notice on to the
    // copy kept in PictureHandling; without that the window would not be repainted.
    Bitmap->SetOnChange(Counted{&Notices, &PictureHandling});

    for (int Tick = 1; Tick <= 3; ++Tick) {
        const int Before = Presents();
        Elapse(400);
        EXPECT_EQ(Notices, Tick);
        EXPECT_EQ(Presents(), Before + 1);
        // The dirty rectangle is the board alone, given as left, top, right and bottom: 320 by 200
        // pixels from (0, 40).
        EXPECT_EQ(host.Window(host.LastWindow()).lastDirty, (winsys::Rect{0, 40, 320, 240}));
    }
}

TEST_F(SnakeControl, PendingRepaintComesBeforeThePendingTick) {
    host.Advance(400);
    winsys::MSG Msg;
    ASSERT_TRUE(System().PeekMessage(Msg));
    ASSERT_EQ(Msg.message, winsys::WM_TIMER);
    // Messages are dispatched by hand here because ProcessMessages would also handle the repaint
    // that this tick leaves pending.
    System().DispatchMessage(Msg);
    host.Advance(400);  // the next tick is due too
    ASSERT_TRUE(System().PeekMessage(Msg));
    EXPECT_EQ(Msg.message, winsys::WM_PAINT);
    System().DispatchMessage(Msg);
    EXPECT_TRUE(SamePicture(Shown(), Expected({{11, 10}, {12, 10}, {13, 10}, {0, 0}})));
    ASSERT_TRUE(System().PeekMessage(Msg));
    EXPECT_EQ(Msg.message, winsys::WM_TIMER);
}

TEST_F(SnakeControl, TickThatFallsDueWhileBusyComesOnce) {
    // Ticks were due at 400 and 800, yet one comes. The next stays on the 400 grid, at 1200, which
    // is why 199 more milliseconds bring nothing and the one after does.
    Elapse(1000);
    EXPECT_EQ(Board->Steps, 1);
    Elapse(199);
    EXPECT_EQ(Board->Steps, 1);
    Elapse(1);
    EXPECT_EQ(Board->Steps, 2);
}

TEST_F(SnakeControl, SpeedZeroStopsTheGameButReleasesStillSteer) {
    Elapse(400);
    const Picture Before = Shown();
    Board->SetSpeed(0);
    Elapse(5000);
    EXPECT_EQ(Board->Steps, 1);
    EXPECT_EQ(Shown(), Before);
    Release(VK_DOWN);
    EXPECT_EQ(Board->Direction(), sdDown);

    // Time spent at speed 0 counts for nothing: after the write a full 400 milliseconds pass
    // before the next step. The head then goes from (13, 10) to (13, 11), the direction set while
    // stopped.
    Elapse(150);
    Board->SetSpeed(400);
    Elapse(399);
    EXPECT_EQ(Board->Steps, 1);
    Elapse(1);
    EXPECT_EQ(Board->Steps, 2);
    EXPECT_EQ(Cells(*Board).back(), (TPoint{13, 11}));
}

TEST_F(SnakeControl, WritingTheCurrentSpeedKeepsTheCountdown) {
    Elapse(300);
    Board->SetSpeed(400);
    // 300 and 100 make up the first period; a countdown started afresh by the write would end only
    // at 700.
    Elapse(100);
    EXPECT_EQ(Board->Steps, 1);
}

TEST_F(SnakeControl, NegativeSpeedRunsAtTheLongestPeriod) {
    Board->SetSpeed(-1);
    EXPECT_EQ(Board->Speed(), -1);
    // The property keeps -1 as written, while the timer runs at kMaxTimerInterval.
    Elapse(winsys::WindowSystem::kMaxTimerInterval - 1);
    EXPECT_EQ(Board->Steps, 0);
    Elapse(1);
    EXPECT_EQ(Board->Steps, 1);
}

TEST_F(SnakeControl, ArrowReleasesSteerAndOtherKeysAndPressesDoNot) {
    const struct {
        Word Key;
        TSnakeDirection Direction;
    } Cases[] = {
        {VK_LEFT, sdLeft},  {VK_UP, sdUp}, {VK_RIGHT, sdRight}, {VK_DOWN, sdDown},
        {VK_SPACE, sdDown}, {'A', sdDown}, {VK_RETURN, sdDown}, {VK_ESCAPE, sdDown},
        {VK_SHIFT, sdDown}, {'7', sdDown},
    };
    // The order of the cases matters: each arrow changes the direction left by the one before, and
    // the other keys must leave the last one, sdDown, in place.
    for (const auto& Case : Cases) {
        Release(Case.Key);
        EXPECT_EQ(Board->Direction(), Case.Direction) << "key " << Case.Key;
    }
    host.PressKey(VK_UP);
    Application->ProcessMessages();
    EXPECT_EQ(Board->Direction(), sdDown);
}

TEST_F(SnakeControl, ReleaseWithModifiersSteersAndTheKeyCodeIsLeftAlone) {
    Word Seen = 0;
    // The handler gets the key by reference, so Seen would show a code that the board had changed
    // before the call.
    Board->SetOnKeyUp([&Seen](TObject*, Word& Key, TShiftState) { Seen = Key; });
    host.ReleaseKey(VK_LEFT, {.shift = true, .ctrl = true});
    Application->ProcessMessages();
    EXPECT_EQ(Board->Direction(), sdLeft);
    EXPECT_EQ(Seen, VK_LEFT);
    host.ReleaseKey(VK_UP, {.alt = true});
    Application->ProcessMessages();
    EXPECT_EQ(Board->Direction(), sdUp);
}

TEST_F(SnakeControl, LastOfTwoReleasesBetweenTicksDecides) {
    Release(VK_DOWN);
    Release(VK_UP);
    Elapse(400);
    // From (12, 10) the head goes up to row 9; the earlier release leaves no trace, as no step
    // came between the two.
    EXPECT_EQ(Cells(*Board).back(), (TPoint{12, 9}));
}

TEST_F(SnakeControl, KeepsItsSizeOnceItHasAWindowWhileMovesStillApply) {
    ASSERT_TRUE(Board->HandleAllocated());
    Board->SetWidth(321);
    Board->SetHeight(199);
    // The move to (5, 50) is taken and the size refused, so the right and bottom edges are 5 + 320
    // and 50 + 200.
    Board->SetBounds(5, 50, 100, 100);
    EXPECT_EQ(Board->BoundsRect(), (TRect{5, 50, 325, 250}));
    Board->SetLeft(7);
    Board->SetTop(9);
    EXPECT_EQ(Board->BoundsRect(), (TRect{7, 9, 327, 209}));
    EXPECT_EQ(System().GetWindowRect(Board->Handle()), (winsys::Rect{7, 9, 327, 209}));
}

TEST(SnakeSizeCheck, AcceptsOnly320By200) {
    ResetProcessState();
    TSnake Board(nullptr);
    const struct {
        std::int32_t Width, Height;
        bool Accepted;
    } Cases[] = {{320, 200, true},  {320, 201, false}, {321, 200, false},
                 {200, 320, false}, {0, 0, false},     {-320, -200, false}};
    for (const auto& Case : Cases) {
        std::int32_t Width = Case.Width;
        std::int32_t Height = Case.Height;
        EXPECT_EQ(Board.CanResize(Width, Height), Case.Accepted)
            << Case.Width << "x" << Case.Height;
        // CanResize takes both by reference and could change them; it must answer without doing
        // so.
        EXPECT_EQ(Width, Case.Width);
        EXPECT_EQ(Height, Case.Height);
    }
}

TEST_F(SnakeControl, ErrorInATickIsReportedAndTheNextTickRepaints) {
    Elapse(400);
    Board->FailNextDraw = true;
    Elapse(400);
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0].text, "drawing failed");
    EXPECT_EQ(host.MessageBoxes()[0].icon, winsys::MessageIcon::Error);

    const int Before = Presents();
    Elapse(400);
    // The failed tick had already stepped before its drawing threw, so the snake now stands three
    // cells on, at columns 13 to 15.
    EXPECT_EQ(Board->Steps, 3);
    EXPECT_EQ(Presents(), Before + 1);
    EXPECT_TRUE(SamePicture(Shown(), Expected({{13, 10}, {14, 10}, {15, 10}, {0, 0}})));
}

TEST_F(SnakeControl, NoTickAfterTheBoardIsDestroyed) {
    TWatchedSnake::Destroyed = 0;
    delete Board;
    // Deleting the board takes it out of the form's controls, so the form will not free it a
    // second time.
    Board = nullptr;
    EXPECT_EQ(TWatchedSnake::Destroyed, 1);
    EXPECT_EQ(Form->ControlCount(), 0);
    EXPECT_EQ(System().TimerCount(), 0u);
    Elapse(5000);
}

TEST_F(SnakeControl, TicksAllocateNothingOnceTheGameRuns) {
    // The first tick runs before counting starts, so anything set up once is left out. The 1000
    // counted ticks include one that leaves the field, so starting over must not allocate either.
    Elapse(400);
    std::size_t Allocations = 0;
    {
        AllocationCounter Counter;
        for (int Tick = 0; Tick < 1000; ++Tick) {
            Elapse(400);
        }
        Allocations = Counter.Count();
    }
    EXPECT_EQ(Board->Steps, 1001);
    EXPECT_EQ(Allocations, 0u);
}

TEST(SnakeOutOfTimers, ConstructorRaisesOutOfResourcesAndLeavesNothingBehind) {
    ResetProcessState();
    TComponent Owner(nullptr);
    TimerHog Hog;
    try {
        // When a constructor throws, the language frees the object's memory, but the entry in the
        // owner's list must be undone by the base classes.
        new TSnake(&Owner);
        FAIL() << "expected EOutOfResources";
    } catch (const EOutOfResources& Error) {
        EXPECT_STREQ(Error.what(), "Not enough timers available");
    }
    EXPECT_EQ(Owner.ComponentCount(), 0);
}

TEST_F(SnakeControl, SpeedWriteRaisesOutOfResourcesWhenNoTimerIsLeft) {
    // At speed 0 the board holds no timer, so the write of 300 has to ask for a new one while Hog
    // has them all. Once Hog is gone, 500 works, so the failure does no lasting harm.
    Board->SetSpeed(0);
    {
        TimerHog Hog;
        EXPECT_THROW(Board->SetSpeed(300), EOutOfResources);
    }
    Board->SetSpeed(500);
    Elapse(500);
    EXPECT_EQ(Board->Steps, 1);
}

TEST(SnakeDesignState, NeverStepsAndShowsTheFieldWithOneCellAtTheOrigin) {
    winsys::HeadlessHost& Host = ResetProcessState();
    TComponent Designer(nullptr);
    Designer.SetDesigning(true);
    auto* Board = new TWatchedSnake(&Designer);
    // No window exists here, so the picture is read from the bitmap itself. The one cell at the
    // origin is only drawn: the body still holds the start position, as the last check shows.
    EXPECT_TRUE(SamePicture(PictureAt(Board->Bitmap()->Surface(), 0, 0), Expected({{0, 0}})));
    EXPECT_FALSE(Board->Focused());
    Board->SetSpeed(250);
    Host.Advance(10000);
    Application->ProcessMessages();
    EXPECT_EQ(Board->Steps, 0);
    EXPECT_EQ(Cells(*Board), (std::vector<TPoint>{{10, 10}, {11, 10}, {12, 10}}));
}

}  // namespace
