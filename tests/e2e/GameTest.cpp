/*
 * Starts a program for a test, finds its window and reads pictures from it. StartProgram sets the
 * program, window and client area that WaitUntilActive and the grabs then use, so it has to come
 * first.
 */
#include "GameTest.h"

#include <sys/wait.h>

namespace e2e {

void GameTest::SetUp() {
    ASSERT_TRUE(x_.HasWindowManager())
        << "these tests need a window manager: run them through scripts/with-display";
}

void GameTest::StartGame(bool keepSessionBus) {
    StartProgram(GameUnderTest(), "Form1", keepSessionBus);
}

void GameTest::StartGame(const Program::Launch& launch) {
    StartProgram(GameUnderTest(), "Form1", launch);
}

void GameTest::LaunchGame(const Program::Launch& launch) {
    // Ends the old program before the new one is constructed; the assignment alone would let both
    // run for a moment.
    game_.reset();
    client_ = 0;
    game_ = std::make_unique<Program>(GameUnderTest(), launch);
}

void GameTest::StartProgram(const std::string& path, const std::string& caption,
                            bool keepSessionBus) {
    StartProgram(path, caption, Program::Launch{{}, {}, {}, keepSessionBus});
}

void GameTest::StartProgram(const std::string& path, const std::string& caption,
                            const Program::Launch& launch) {
    game_.reset();
    client_ = 0;
    game_ = std::make_unique<Program>(path, launch);
    const bool shown = WaitUntil([&] {
        // An exit also ends the wait, so a crash at start-up is reported without sitting out the
        // limit. That makes the result true for an exit too, which is why the exit is asserted
        // before the window.
        if (game_->HasExited()) {
            return true;
        }
        client_ = x_.FindByName(caption, game_->Pid());
        return client_ != 0 && x_.IsShown(client_);
    });
    ASSERT_FALSE(game_->HasExited())
        << path << " ended at start-up with " << DescribeStatus(*game_->WaitForExit(0ms));
    ASSERT_TRUE(shown) << "no window \"" << caption << "\" of " << path << " came on the screen";
    clientArea_ = x_.Bounds(client_);
}

bool GameTest::WaitUntilActive() {
    return WaitUntil(
        [&] { return x_.ActiveWindow() == client_ && x_.IsInside(x_.KeyboardFocus(), client_); });
}

Pixels GameTest::GrabClient() const {
    return x_.Grab(client_, {0, 0, clientArea_.Width(), clientArea_.Height()});
}

Pixels GameTest::GrabBoard() const {
    return x_.Grab(client_, boardArea_);
}

}  // namespace e2e
