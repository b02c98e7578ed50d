#include <sys/wait.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "WineGame.h"
#include "support/app/MainIcon.h"

namespace e2e {
namespace {

::testing::AssertionResult ExitedWithZero(const std::optional<int>& status) {
    if (!status) {
        return ::testing::AssertionFailure() << "the game did not end";
    }
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        return ::testing::AssertionFailure() << "the game ended with " << DescribeStatus(*status);
    }
    return ::testing::AssertionSuccess();
}

// Activates the window as a task bar would and waits until it has the keyboard: the window
// manager does not always give a Wine window the keyboard when it opens (seen once in a few
// dozen starts, after the previous game's window was closed).
bool HasKeyboard(XDisplay& x, XWindow client) {
    x.Activate(client);
    return WaitUntil([&] { return x.IsInside(x.KeyboardFocus(), client); }, kWinePatience);
}

// Close on the task-bar button's menu (WM_SYSCOMMAND with SC_CLOSE to the button's window, the
// application's) ends the game.
TEST_F(WineGameTest, TheWindowOpensAtItsPlaceAsForm1AndTheTaskBarShowsSnakeWhoseCloseEndsIt) {
    StartGame();
    auto info = WindowInfo();
    EXPECT_EQ(ParseRect(info["outer"]), kMainWindow);
    EXPECT_EQ(info["caption"], "Form1");
    EXPECT_EQ(info["visible"], "1");
    EXPECT_EQ(info["maximized"], "0");
    // Started with no click, the window has the keyboard, as the platform's activation gives it.
    EXPECT_EQ(info["focus"], "1");
    // The task bar shows the application's window, which owns the main window and is owned by
    // none.
    EXPECT_EQ(info["owner"], "yes");
    EXPECT_EQ(info["owner.text"], "snake");
    EXPECT_EQ(info["owner.visible"], "1");
    EXPECT_EQ(info["owner.minimized"], "0");
    EXPECT_EQ(info["owner.owned"], "0");
    // The X window is the client area, where the platform says it is.
    EXPECT_EQ(std::optional(x_.Bounds(client_)), ParseRect(info["client"]));

    WindowInfo("Form1", false, {"--close-from-task-bar"});
    EXPECT_TRUE(ExitedWithZero(WaitForExit()));
}

// The icon the window carries, as Wine hands it to the X server for the desktop to show.
TEST_F(WineGameTest, TheWindowCarriesTheGamesIcon) {
    StartGame();
    EXPECT_TRUE(testing_support::IsTheMainIcon(x_.Longs(client_, "_NET_WM_ICON", "CARDINAL")));
}

// After a switch to another program and back, which the platform's activation follows with the
// keyboard focus.
TEST_F(WineGameTest, TheBoardFollowsTheModelAsArrowKeysAreReleased) {
    StartGame();
    const XWindow other = x_.CreateWindow({900, 700, 900 + 160, 700 + 100}, "Elsewhere", false);
    x_.Map(other);
    ASSERT_TRUE(WaitUntil([&] { return x_.IsShown(other); }));
    ASSERT_TRUE(HasKeyboard(x_, other)) << "the other program's window never got the keyboard";
    ASSERT_TRUE(HasKeyboard(x_, client_)) << "the game's window never got the keyboard";
    EXPECT_EQ(WindowInfo()["focus"], "1");
    std::optional<Game> game = watch_.NextLeftAloneStep();
    ASSERT_TRUE(game.has_value());
    watch_.ExpectSteering(*game, {{"Up", Heading::Up},
                                  {"Left", Heading::Left},
                                  {"Down", Heading::Down},
                                  {"Right", Heading::Right}});
    x_.Destroy(other);
}

TEST_F(WineGameTest, TheCloseBoxEndsTheGameWithExitCode0) {
    StartGame();
    x_.RequestClose(client_);
    EXPECT_TRUE(ExitedWithZero(WaitForExit()));
}

TEST_F(WineGameTest, AltF4EndsTheGameWithExitCode0) {
    StartGame();
    ASSERT_TRUE(HasKeyboard(x_, client_)) << "the game's window never got the keyboard";
    x_.Key("Alt_L", true);
    x_.Tap("F4");
    x_.Key("Alt_L", false);
    EXPECT_TRUE(ExitedWithZero(WaitForExit()));
}

// wineboot sends WM_QUERYENDSESSION to every window and, once all have answered, WM_ENDSESSION;
// then it ends the process where it stands. The game is to end on its own, as after a close: it
// agrees, takes no WM_ENDSESSION, and wineboot hears of each of its windows only that it is
// gone (a window that answers says so in the trace's next line).
TEST_F(WineGameTest, TheEndOfTheSessionEndsTheGameOnItsOwnWithExitCode0) {
    StartGame();
    const std::string said = OutputFile("wineboot");
    ASSERT_TRUE(
        RunWine({"wineboot", "--end-session"}, said, {"WINEDEBUG=fixme-all,trace+wineboot"}));
    EXPECT_TRUE(ExitedWithZero(WaitForExit()));

    std::vector<std::string> trace;
    std::istringstream lines(Output(said));
    for (std::string line; std::getline(lines, line);) {
        trace.push_back(line);
    }
    int agreed = 0;
    int told = 0;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        if (trace[i].find("response WM_QUERYENDSESSION") != std::string::npos &&
            trace[i].ends_with("lresult 1")) {
            ++agreed;
        }
        if (trace[i].find("response WM_ENDSESSION") != std::string::npos) {
            ++told;
            EXPECT_TRUE(i + 1 < trace.size() &&
                        trace[i + 1].find("window was destroyed") != std::string::npos)
                << "the game took WM_ENDSESSION instead of ending on its own:\n"
                << Output(said);
        }
    }
    EXPECT_GE(agreed, 1) << Output(said);
    EXPECT_GE(told, 1) << "no window was told the session ends:\n" << Output(said);
}

// `start /max` starts a program with the show-maximised command.
TEST_F(WineGameTest, StartedMaximisedTheWindowOpensMaximisedWithTheBoardStillAt0And40) {
    StartGame({"start", "/wait", "/max", "/unix"});
    auto info = WindowInfo();
    EXPECT_EQ(info["maximized"], "1");
    const auto client = ParseRect(info["client"]);
    ASSERT_TRUE(client.has_value());
    EXPECT_GT(client->Width(), kMainWindow.Width());
    EXPECT_GT(client->Height(), kMainWindow.Height());
    // Wine may give the maximised window an X window of its own: the one that shows it now.
    EXPECT_TRUE(WaitUntil(
        [&] {
            client_ = x_.FindByName("Form1");
            return client_ != 0 && x_.IsShown(client_) && x_.Bounds(client_) == *client;
        },
        kWinePatience))
        << "the X window never showed the maximised client area "
        << ::testing::PrintToString(*client) << "; it shows "
        << ::testing::PrintToString(x_.Bounds(client_));

    // The board goes on stepping at (0, 40); above it, the window's background, in the prefix's
    // button face.
    ASSERT_TRUE(watch_.NextLeftAloneStep().has_value());
    const Pixels strip = x_.Grab(client_, {0, 0, kBoardWidth, kBoardArea.Top});
    EXPECT_EQ(strip.size(), static_cast<std::size_t>(kBoardWidth * kBoardArea.Top));
    const auto face = static_cast<std::uint32_t>(std::stoul(info["btnface"], nullptr, 16));
    EXPECT_TRUE(std::all_of(strip.begin(), strip.end(),
                            [face](std::uint32_t pixel) { return pixel == face; }))
        << "not all " << std::hex << face;
}

// `start /min` starts a program with the show-minimised command: the application goes to its
// task-bar button, and its window with it. No window of it was ever active, and close on the
// button's menu ends it.
TEST_F(WineGameTest, StartedMinimisedTheGameWaitsAtItsTaskBarButtonWhoseCloseEndsIt) {
    const std::string said = OutputFile("game");
    game_ = Wine({"start", "/wait", "/min", "/unix", GameUnderTest()}, said);
    // The window is made hidden before it is first shown; the show minimises the application.
    ASSERT_TRUE(WaitUntil([&] { return WindowInfo("Form1", true)["owner.minimized"] == "1"; },
                          kWinePatience))
        << "the application was not minimised";
    auto info = WindowInfo();
    EXPECT_EQ(info["owner.text"], "snake");
    EXPECT_EQ(info["owner.visible"], "1");
    EXPECT_EQ(info["visible"], "0");

    WindowInfo("Form1", false, {"--close-from-task-bar"});
    EXPECT_TRUE(ExitedWithZero(WaitForExit()));
}

TEST_F(WineGameTest, WithoutADisplayWinesOwnErrorShowsAndTheGameEndsWithAFailure) {
    const std::string said = OutputFile("game");
    game_ = Wine({GameUnderTest()}, said, {"DISPLAY="});
    const auto status = WaitForExit();
    ASSERT_TRUE(status.has_value()) << "the game did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) != 0) << DescribeStatus(*status);
    EXPECT_NE(Output(said).find("Make sure that your X server is running"), std::string::npos)
        << Output(said);
}

}  // namespace
}  // namespace e2e
