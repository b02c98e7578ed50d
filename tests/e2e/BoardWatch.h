#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Board.h"
#include "x11/XDisplay.h"

namespace e2e {

using x11test::XDisplay;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How long the tests wait for anything the game should do: a window, a picture, a tick (one
// every 400 ms), an exit. Long enough for a loaded machine; a wait ends as soon as it is met.
inline constexpr std::chrono::milliseconds kPatience = 5s;
// How often the tests look again while they wait.
inline constexpr std::chrono::milliseconds kPoll = 2ms;
// The board's tick.
inline constexpr std::chrono::milliseconds kTick = 400ms;
// A key released less than this before a tick may miss it: the key has to reach the program, and
// the tick's picture the screen, and each may wait its turn on a busy machine. A release any
// earlier sets the direction of the next step.
inline constexpr std::chrono::milliseconds kTooCloseToTheTick = 100ms;

// Polls `done` until it holds; false when `limit` passed first.
template <class Done>
bool WaitUntil(Done done, std::chrono::milliseconds limit = kPatience) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        if (done()) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

// A picture the board showed, with when the test saw it and how long before that it had last
// looked: a long gap means the test may have missed a picture in between.
struct Sighting {
    Pixels pixels;
    Clock::time_point at;
    std::chrono::milliseconds gap{};
};

// An arrow key, by its keysym name, and where it turns the snake.
struct Turn {
    const char* key;
    Heading heading;
};

// Follows the board's pictures and steers the snake as a person at the screen would: `grab`
// reads what the board shows now, and keys are typed through `x`.
class BoardWatch {
public:
    BoardWatch(XDisplay& x, std::function<Pixels()> grab) : x_(x), grab_(std::move(grab)) {}

    // Waits until the board shows a picture other than `shown`, and the same again at a second
    // look, so that a picture is never taken while it is being put on the screen.
    std::optional<Sighting> NextPicture(const Pixels& shown);
    // Waits for the next tick while the snake has not been steered, and tells which step it
    // shows; nothing, and a failure, when no tick came or the snake was steered.
    std::optional<Game> NextLeftAloneStep();

    // Taps `turn.key` now, while the board shows `game`'s picture, and follows the next
    // pictures: the release turns the snake at the next step; at the one after only when the
    // next step's picture came less than kTooCloseToTheTick after the release. False, and a
    // failure, otherwise. `game` follows what the board shows.
    bool Steer(Game& game, Turn turn);
    // Steers right after a tick with each of `turns` in turn, as Steer does.
    void ExpectSteering(Game& game, const std::vector<Turn>& turns);

private:
    XDisplay& x_;
    std::function<Pixels()> grab_;
    Clock::time_point lastLook_{};
};

}  // namespace e2e
