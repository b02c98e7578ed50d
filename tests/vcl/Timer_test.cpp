#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "snake/vcl/Application.h"
#include "snake/vcl/Exception.h"
#include "snake/vcl/Timer.h"
#include "snake/winsys/WindowSystem.h"
#include "support/vcl/FreshApplication.h"
#include "support/winsys/TimerHog.h"

namespace vcl {
namespace {

class TimerTest : public ::testing::Test {
protected:
    // Moves the clock and handles what fell due; returns how many ticks came.
    int TicksAfter(winsys::Millis Elapsed) {
        const int Before = Ticks;
        host.Advance(Elapsed);
        Application->ProcessMessages();
        return Ticks - Before;
    }

    winsys::HeadlessHost& host = testing_support::ResetApplicationAndHost();
    std::unique_ptr<TTimer> Timer = std::make_unique<TTimer>(nullptr);
    int Ticks = 0;
    TNotifyEvent Count{[this](TObject*) { ++Ticks; }};
};

TEST_F(TimerTest, StartsEnabledAtOneSecondButRunsOnlyOnceBound) {
    EXPECT_TRUE(Timer->Enabled());
    EXPECT_EQ(Timer->Interval(), 1000u);
    EXPECT_FALSE(Timer->OnTimer());
    EXPECT_EQ(winsys::System().TimerCount(), 0u);

    Timer->SetOnTimer(Count);
    EXPECT_EQ(TicksAfter(999), 0);
    EXPECT_EQ(TicksAfter(1), 1);
    EXPECT_EQ(TicksAfter(1000), 1);
}

TEST_F(TimerTest, EveryChangeRestartsTheCountdownAndTheSameValueDoesNot) {
    Timer->SetOnTimer(Count);
    EXPECT_EQ(TicksAfter(600), 0);
    Timer->SetInterval(400);  // starts again from zero
    EXPECT_EQ(TicksAfter(399), 0);
    EXPECT_EQ(TicksAfter(1), 1);

    EXPECT_EQ(TicksAfter(300), 0);
    Timer->SetInterval(400);  // unchanged: the countdown goes on
    Timer->SetEnabled(true);
    EXPECT_EQ(TicksAfter(100), 1);

    EXPECT_EQ(TicksAfter(300), 0);
    Timer->SetOnTimer(Count);  // every assignment restarts
    EXPECT_EQ(TicksAfter(399), 0);
    EXPECT_EQ(TicksAfter(1), 1);
}

TEST_F(TimerTest, DisabledOrZeroIntervalMeansNoTicks) {
    Timer->SetOnTimer(Count);
    Timer->SetEnabled(false);
    EXPECT_EQ(TicksAfter(5000), 0);
    Timer->SetEnabled(true);
    Timer->SetInterval(0);
    EXPECT_EQ(TicksAfter(5000), 0);
    Timer->SetInterval(250);
    EXPECT_EQ(TicksAfter(250), 1);
}

TEST_F(TimerTest, AnErrorInTheHandlerIsReportedAndTheTimerTicksOn) {
    host.SetExecutablePath("/usr/games/snake");
    Timer->SetOnTimer([this](TObject*) {
        ++Ticks;
        throw Exception("the handler failed");
    });
    EXPECT_EQ(TicksAfter(1000), 1);
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0].text, "the handler failed");
    EXPECT_EQ(host.MessageBoxes()[0].caption, "snake");
    EXPECT_EQ(host.MessageBoxes()[0].icon, winsys::MessageIcon::Error);

    EXPECT_EQ(TicksAfter(1000), 1);
    EXPECT_EQ(host.MessageBoxes().size(), 2u);
}

// The box's own loop, where the host's box has one, keeps the timer ticking while it is up; what
// fails meanwhile is reported in a box of its own.
TEST_F(TimerTest, TheErrorBoxsOwnLoopKeepsTheTimerTicking) {
    host.SetBoxLoop(4, 250);
    Timer->SetInterval(250);
    Timer->SetOnTimer([this](TObject*) {
        if (++Ticks == 1) {
            throw Exception("the first tick failed");
        }
    });
    EXPECT_EQ(TicksAfter(1000), 5);  // the first, then one on each of the box's four turns
    EXPECT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(TicksAfter(1000), 1);  // the box is gone: the timer ticks on, as before
}

TEST_F(TimerTest, FreeingTheTimerStopsIt) {
    Timer->SetOnTimer(Count);
    Timer.reset();
    EXPECT_EQ(winsys::System().TimerCount(), 0u);
    EXPECT_EQ(TicksAfter(5000), 0);
}

TEST_F(TimerTest, NoSystemTimerLeftRaisesOutOfResources) {
    auto Hog = std::make_unique<testing_support::TimerHog>();
    try {
        Timer->SetOnTimer(Count);
        FAIL() << "expected EOutOfResources";
    } catch (const EOutOfResources& Error) {
        EXPECT_STREQ(Error.what(), "Not enough timers available");
    }
    Hog.reset();
    EXPECT_EQ(winsys::System().TimerCount(), 0u);
    Timer->SetInterval(300);
    EXPECT_EQ(TicksAfter(300), 1);
}

TEST(ApplicationTitle, ComesFromTheExecutableName) {
    EXPECT_EQ(TitleFromExecutable("/usr/games/snake"), "snake");
    EXPECT_EQ(TitleFromExecutable("/opt/SNAKE.bin.old"), "Snake");
    EXPECT_EQ(TitleFromExecutable("MyGame"), "Mygame");
    EXPECT_EQ(TitleFromExecutable("/x/.hidden"), "");
}

// The application object is made before the program installs its host; the title must still be
// the one for the file that host tells, and a title set by hand stands whatever the host says.
TEST(ApplicationTitle, IsThatOfTheExecutableTheInstalledHostTells) {
    winsys::HeadlessHost& Host = testing_support::ResetApplicationAndHost();
    Host.SetExecutablePath("/usr/games/snake");
    EXPECT_EQ(Application->Title(), "snake");
    Host.SetExecutablePath("/opt/games/Snake.EXE");
    EXPECT_EQ(Application->Title(), "Snake");
    Application->SetTitle("Board");
    Host.SetExecutablePath("/usr/games/snake");
    EXPECT_EQ(Application->Title(), "Board");
}

}  // namespace
}  // namespace vcl
