#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"

namespace e2e {
namespace {

class KeyboardTest : public GameTest {
protected:
    // The display starts with NumLock off; a test that switches it on leaves it as it found it.
    void TearDown() override {
        x_.SetNumLock(false);
        GameTest::TearDown();
    }

    void ExpectSteering(Game& game, const std::vector<Turn>& turns) {
        watch_.ExpectSteering(game, turns);
    }
};

const std::vector<Turn> kTurns{
    {"Up", Heading::Up}, {"Left", Heading::Left}, {"Down", Heading::Down}};

// No click first: the window gets the keyboard when it opens, and gives it to the board.
TEST_F(KeyboardTest, ArrowKeySteersStraightAfterStartUp) {
    StartGame();
    ASSERT_TRUE(WaitUntilActive()) << "the game's window never became the active one";
    std::optional<Game> game = NextLeftAloneStep();  // the first tick, unless the test was slow
    ASSERT_TRUE(game.has_value());
    ExpectSteering(*game, kTurns);
}

// With NumLock off the keypad's arrows are arrow keys, and steer as they do.
TEST_F(KeyboardTest, KeypadArrowSteersWithNumLockOff) {
    x_.SetNumLock(false);
    StartGame();
    ASSERT_TRUE(WaitUntilActive()) << "the game's window never became the active one";
    std::optional<Game> game = NextLeftAloneStep();
    ASSERT_TRUE(game.has_value());
    ExpectSteering(
        *game, {{"KP_Up", Heading::Up}, {"KP_Left", Heading::Left}, {"KP_Down", Heading::Down}});
}

// With NumLock on they are digits: the snake crawls on as if nothing was typed, whether
// NumLock was on before the game started or was switched on while it plays.
TEST_F(KeyboardTest, KeypadDigitsDoNotSteerWithNumLockOn) {
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "on before the start" : "switched on while playing");
        x_.SetNumLock(before);
        StartGame();
        ASSERT_TRUE(WaitUntilActive()) << "the game's window never became the active one";
        ASSERT_TRUE(NextLeftAloneStep().has_value());
        x_.SetNumLock(true);
        for (const char* key : {"KP_Up", "KP_Down", "KP_Left"}) {
            x_.Tap(key);
        }
        for (int tick = 0; tick < 2; ++tick) {
            ASSERT_TRUE(NextLeftAloneStep().has_value());
        }
        x_.SetNumLock(false);
    }
}

// An arrow key held while the window loses the keyboard is let go elsewhere: that must not
// steer, nor keys typed into the other window; once the game is active again, keys steer.
TEST_F(KeyboardTest, ArrowKeySteersAfterAnotherWindowHadTheKeyboard) {
    StartGame();
    ASSERT_TRUE(WaitUntilActive()) << "the game's window never became the active one";

    x_.Key("Down", true);
    const XWindow other = x_.CreateWindow({900, 700, 900 + 160, 700 + 100}, "Elsewhere", false);
    x_.Map(other);
    ASSERT_TRUE(WaitUntil([&] { return x_.IsShown(other); }));
    x_.Activate(other);
    ASSERT_TRUE(WaitUntil([&] {
        return x_.ActiveWindow() == other && x_.IsInside(x_.KeyboardFocus(), other);
    })) << "the other window never became the active one";
    x_.Key("Down", false);
    x_.Tap("Up");

    // Two ticks later, the snake is still crawling right.
    for (int tick = 0; tick < 2; ++tick) {
        ASSERT_TRUE(NextLeftAloneStep().has_value());
    }

    x_.Activate(client_);
    ASSERT_TRUE(WaitUntilActive()) << "the game's window never became the active one again";
    std::optional<Game> game = NextLeftAloneStep();
    ASSERT_TRUE(game.has_value());
    ExpectSteering(*game, kTurns);
    x_.Destroy(other);
}

}  // namespace
}  // namespace e2e
