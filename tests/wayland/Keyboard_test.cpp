#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "WestonTest.h"

namespace waylandtest {
namespace {

const std::vector<Turn> kTurns{
    {"Up", Heading::Up}, {"Left", Heading::Left}, {"Down", Heading::Down}};

// How many times the log of the Wayland library tells of a keyboard event, "enter" or "leave".
int KeyboardEvents(const std::string& log, const std::string& event) {
    int count = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("wl_keyboard@") != std::string::npos &&
            line.find("." + event + "(") != std::string::npos) {
            ++count;
        }
    }
    return count;
}

// No click first: the compositor gives the window the keyboard as it opens, and the window
// gives it to the board.
TEST_F(WestonTest, ArrowKeysSteer) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    std::optional<Game> game = watch_->NextLeftAloneStep();
    ASSERT_TRUE(game.has_value());
    watch_->ExpectSteering(*game, kTurns);
}

// An arrow key held while another window takes the keyboard is let go there. SDL then makes up
// a release of its own, which must not steer, and neither may the keys typed into the other
// window. Once the game has the keyboard back, keys steer again.
TEST_F(WestonTest, KeyHeldAsAnotherWindowTakesTheKeyboardDoesNotSteer) {
    const std::string stdbuf = FindProgram("stdbuf");
    const std::string other = FindProgram("weston-eventdemo");
    ASSERT_FALSE(stdbuf.empty() || other.empty()) << "stdbuf or weston-eventdemo is missing";
    ASSERT_NO_FATAL_FAILURE(StartGame({"WAYLAND_DEBUG=client"}));
    const auto gameLog = Scratch("game");
    std::optional<Game> game = watch_->NextLeftAloneStep();
    ASSERT_TRUE(game.has_value());

    x_->Key("Down", true);
    {
        // A window that logs the keys it gets, line by line; the compositor gives it the
        // keyboard as it opens.
        Program::Launch launch;
        launch.arguments = {"-oL", other, "--log-key", "--width=120", "--height=80"};
        launch.output = Scratch("other");
        Program elsewhere(stdbuf, launch);
        ASSERT_TRUE(WaitUntil([&] { return KeyboardEvents(ReadFile(gameLog), "leave") >= 1; }))
            << "the game never lost the keyboard";
        x_->Key("Down", false);
        x_->Tap("Up");
        ASSERT_TRUE(WaitForText(Scratch("other"), "state: released", 2))
            << "the other window did not get both releases:\n"
            << ReadFile(Scratch("other"));
    }
    ASSERT_TRUE(WaitUntil([&] { return KeyboardEvents(ReadFile(gameLog), "enter") >= 2; }))
        << "the game never got the keyboard back when the other window closed: "
        << KeyboardEvents(ReadFile(gameLog), "enter") << " enter(s)";

    // Still crawling right, as if nothing had been typed.
    game = watch_->NextLeftAloneStep();
    ASSERT_TRUE(game.has_value());
    watch_->ExpectSteering(*game, kTurns);
}

}  // namespace
}  // namespace waylandtest
