#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Board.h"
#include "Program.h"
#include "x11/PrintGeometry.h"
#include "x11/XDisplay.h"

namespace e2e {

using x11test::XDisplay;
using x11test::XWindow;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How long the tests wait for anything the game should do: a window, a picture, a tick (one
// every 400 ms), an exit. Long enough for a loaded machine; a wait ends as soon as it is met.
inline constexpr std::chrono::milliseconds kPatience = 5s;
// How often the tests look again while they wait.
inline constexpr std::chrono::milliseconds kPoll = 2ms;

// Where the main window's frame opens on the screen, and where the board lies in its client area.
inline constexpr winsys::Rect kMainWindow{192, 107, 192 + 509, 107 + 385};
inline constexpr winsys::Rect kBoardArea{0, 40, kBoardWidth, 40 + kBoardHeight};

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

// Runs the real program on the test's display, under its window manager, and watches and
// drives it from outside as a person would.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Starts the game (ending one started before) and waits until its window is on the screen.
    void StartGame(bool keepSessionBus = true);
    // Starts another program on the board the same way, whose window has `caption` at first.
    void StartProgram(const std::string& path, const std::string& caption,
                      bool keepSessionBus = true);
    // Waits until the window manager has made the game's window the active one and the window
    // has the keyboard.
    bool WaitUntilActive();

    Pixels GrabClient() const;
    Pixels GrabBoard() const;
    // Waits until the board shows a picture other than `shown`, and the same again at a second
    // look, so that a picture is never taken while it is being put on the screen.
    std::optional<Sighting> NextPicture(const Pixels& shown);
    // Waits for the next tick while the snake has not been steered, and tells which step it
    // shows; nothing, and a failure, when no tick came or the snake was steered.
    std::optional<Game> NextLeftAloneStep();

    XDisplay x_;
    std::unique_ptr<Program> game_;
    XWindow client_ = 0;
    winsys::Rect clientArea_;
    winsys::Rect boardArea_ = kBoardArea;  // where the board lies in the client area

private:
    Clock::time_point lastLook_{};
};

}  // namespace e2e
