#include "GameTest.h"

#include <sys/wait.h>

#include <cstdlib>

namespace e2e {
namespace {

// The program built here, or the one SNAKE_PROGRAM names: an installed copy, say.
std::string ProgramUnderTest() {
    const char* named = std::getenv("SNAKE_PROGRAM");
    return named != nullptr && *named != '\0' ? named : SNAKE_EXECUTABLE;
}

}  // namespace

void GameTest::SetUp() {
    ASSERT_TRUE(x_.HasWindowManager())
        << "these tests need a window manager: run them through scripts/with-display";
}

void GameTest::StartGame(bool keepSessionBus) {
    StartProgram(ProgramUnderTest(), "Form1", keepSessionBus);
}

void GameTest::StartProgram(const std::string& path, const std::string& caption,
                            bool keepSessionBus) {
    game_.reset();
    client_ = 0;
    game_ = std::make_unique<Program>(path, keepSessionBus);
    const bool shown = WaitUntil([&] {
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

std::optional<Sighting> GameTest::NextPicture(const Pixels& shown) {
    std::optional<Sighting> seen;
    Sighting candidate;
    lastLook_ = Clock::now();
    WaitUntil([&] {
        const auto now = Clock::now();
        Pixels pixels = GrabBoard();
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(now - lastLook_);
        lastLook_ = now;
        if (pixels == shown) {
            candidate.pixels.clear();
            return false;
        }
        if (pixels != candidate.pixels) {
            candidate = Sighting{std::move(pixels), now, gap};
            return false;
        }
        seen = std::move(candidate);
        return true;
    });
    return seen;
}

std::optional<Game> GameTest::NextLeftAloneStep() {
    Pixels shown = GrabBoard();
    for (;;) {
        const auto next = NextPicture(shown);
        if (!next) {
            ADD_FAILURE() << "no tick came";
            return std::nullopt;
        }
        if (next->pixels == Game{}.Picture()) {
            shown = next->pixels;  // the window's first picture, before the first tick
            continue;
        }
        if (auto game = LeftAloneStepShowing(next->pixels)) {
            return game;
        }
        ADD_FAILURE() << "the snake was steered without an arrow key: the board shows "
                      << DescribePicture(next->pixels);
        return std::nullopt;
    }
}

}  // namespace e2e
