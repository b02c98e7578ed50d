#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Board.h"
#include "BoardWatch.h"
#include "Program.h"
#include "x11/PrintGeometry.h"
#include "x11/XDisplay.h"

namespace e2e {

using x11test::XWindow;

// How long Wine may take to bring a program's window up, or to end it: the first program of a
// prefix starts its services first, which takes seconds on a busy machine.
inline constexpr std::chrono::milliseconds kWinePatience = 120s;

// snake.exe under Wine, on the test's display under its window manager, watched and driven
// from outside: pixels and keys through X, what the platform knows of the windows through a
// helper that asks Win32 from inside Wine. The environment names the Wine prefix
// (scripts/with-wine).
class WineGameTest : public ::testing::Test {
protected:
    // Starts `wine snake.exe`, with `start` and its options first when given, and waits until
    // the X window of its client area shows.
    void StartGame(const std::vector<std::string>& start = {});
    // Starts a Wine program and returns at once; its output goes to `output`.
    std::unique_ptr<Program> Wine(const std::vector<std::string>& arguments,
                                  const std::string& output,
                                  const std::vector<std::string>& environment = {}) const;
    // Runs a Wine program to its end, its output to `output`; its wait status, or nothing when
    // it did not end within the patience. Unlike a Program's, its end leaves the processes that
    // Wine left orphaned to the test alone: the game's among them, when `start` started it.
    std::optional<int> RunWine(const std::vector<std::string>& arguments, const std::string& output,
                               const std::vector<std::string>& environment = {}) const;
    // What the platform knows of the window with `caption`, "name" to value; empty, and a
    // failure unless `mayBeMissing`, when there is no such window.
    std::map<std::string, std::string> WindowInfo(const std::string& caption = "Form1",
                                                  bool mayBeMissing = false,
                                                  const std::vector<std::string>& options = {});
    // The game's exit status, once it has ended within the patience.
    std::optional<int> WaitForExit() { return game_->WaitForExit(kWinePatience); }
    std::string Output(const std::string& file) const;
    // A file in the test's temporary folder for what a Wine program says; removed after the
    // test, kept when it failed.
    std::string OutputFile(const std::string& name);
    void TearDown() override;

    Pixels GrabBoard() const { return x_.Grab(client_, kBoardArea); }

    XDisplay x_;
    std::unique_ptr<Program> game_;
    XWindow client_ = 0;
    BoardWatch watch_{x_, [this] { return GrabBoard(); }};

private:
    std::vector<std::string> outputFiles_;
};

std::optional<winsys::Rect> ParseRect(const std::string& text);

}  // namespace e2e
