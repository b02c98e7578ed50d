#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "Board.h"
#include "BoardWatch.h"
#include "Program.h"
#include "x11/PrintGeometry.h"
#include "x11/XDisplay.h"

namespace e2e {

using x11test::XWindow;

// Runs the real program on the test's display, under its window manager, and watches and
// drives it from outside as a person would.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Starts the game (ending one started before) and waits until its window is on the screen.
    void StartGame(bool keepSessionBus = true);
    void StartGame(const Program::Launch& launch);
    // Starts the game, ending one started before, and returns at once.
    void LaunchGame(const Program::Launch& launch);
    // Starts another program on the board the same way, whose window has `caption` at first.
    void StartProgram(const std::string& path, const std::string& caption,
                      bool keepSessionBus = true);
    void StartProgram(const std::string& path, const std::string& caption,
                      const Program::Launch& launch);
    // Waits until the window manager has made the game's window the active one and the window
    // has the keyboard.
    bool WaitUntilActive();

    Pixels GrabClient() const;
    Pixels GrabBoard() const;
    // Waits until the board shows a picture other than `shown`, and the same again at a second
    // look, so that a picture is never taken while it is being put on the screen.
    std::optional<Sighting> NextPicture(const Pixels& shown) { return watch_.NextPicture(shown); }
    // Waits for the next tick while the snake has not been steered, and tells which step it
    // shows; nothing, and a failure, when no tick came or the snake was steered.
    std::optional<Game> NextLeftAloneStep() { return watch_.NextLeftAloneStep(); }

    XDisplay x_;
    std::unique_ptr<Program> game_;
    XWindow client_ = 0;
    winsys::Rect clientArea_;
    winsys::Rect boardArea_ = kBoardArea;  // where the board lies in the client area
    BoardWatch watch_{x_, [this] { return GrabBoard(); }};
};

}  // namespace e2e
