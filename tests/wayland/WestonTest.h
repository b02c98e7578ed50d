#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/BoardWatch.h"
#include "e2e/Program.h"
#include "x11/XDisplay.h"

namespace waylandtest {

using namespace e2e;
using x11test::XWindow;

// What the form asks for: the main window is 509 x 385. The compositor tells of no frame, so
// the window's client area has all of that; the board lies 40 pixels down it.
inline constexpr winsys::Size kClientSize{509, 385};
inline constexpr winsys::Point kBoardCorner{0, 40};

// The program's path when the tests run it by name, found as a shell would; empty when there is
// none.
std::string FindProgram(const std::string& name);

// Runs the real program on the Wayland compositor that scripts/with-wayland started, and
// watches and drives it from outside as a person at that screen would: weston's output is read,
// and typed and clicked into, through the X server that weston draws on. The game itself has
// no X server to reach.
class WestonTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game with `environment` (NAME=VALUE) on top of the test's own, writing what it
    // prints to the file Scratch("game"), and waits until its first picture is on the output:
    // a client area of the form's colour with the board in it.
    void StartGame(const std::vector<std::string>& environment = {});
    // A path in a directory of the test's own, removed when the test ends.
    std::filesystem::path Scratch(const std::string& name) const;
    // Waits until the file holds `text` at least `count` times; false when it did not in time.
    bool WaitForText(const std::filesystem::path& file, const std::string& text, int count = 1);

    Pixels GrabOutput() const;
    Pixels GrabClient() const;
    Pixels GrabBoard() const;
    // Clicks the left button at a point of weston's output.
    void ClickAt(winsys::Point point);
    // Clicks the close box at the right end of the title bar that the window draws itself.
    void ClickCloseBox();

    std::unique_ptr<XDisplay> x_;
    XWindow output_ = 0;
    winsys::Size outputSize_;
    std::unique_ptr<Program> game_;
    winsys::Rect client_;  // the game's client area on the output
    std::unique_ptr<BoardWatch> watch_;

private:
    // Puts the pointer back where it rests, in a corner of weston's output, entering the output
    // from outside; and what of the output its picture may cover there.
    void MovePointerAway();
    winsys::Rect PointerArea() const;

    std::uint32_t background_ = 0;  // the colour of the output where no window is
    winsys::Point pointerRest_;
    std::filesystem::path scratch_;
};

// The file's text; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

// How often `text` occurs in `in`.
int Occurrences(const std::string& in, const std::string& text);

}  // namespace waylandtest
