// Takes a picture of the real game for the README, from outside as a person would: starts the
// program on the display it is given, lets the snake crawl five steps, turns it up with the arrow
// key, and once the board shows that turn, writes the window, frame and all, to a PNG file.
//
//   snake_screenshot PROGRAM OUTPUT.png
//
// Run it on a virtual display with a window manager: scripts/screenshot.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "GameTest.h"
#include "snake/desktop/PngFile.h"

namespace {

using namespace e2e;

constexpr int kStepsBeforeTheTurn = 5;

// Waits until the board shows `game`'s picture; false when a different one came first.
bool WaitForPicture(const XDisplay& x, XWindow client, const Game& game) {
    Pixels seen;
    const bool shown = WaitUntil([&] {
        seen = x.Grab(client, kBoardArea);
        return seen == game.Picture();
    });
    if (!shown) {
        std::fprintf(stderr, "snake_screenshot: expected the board %s; it shows %s\n",
                     game.Describe().c_str(), DescribePicture(seen).c_str());
    }
    return shown;
}

desktop::Image Picture(const XDisplay& x, XWindow window) {
    const winsys::Rect bounds = x.Bounds(window);
    const Pixels pixels = x.Grab(window, {0, 0, bounds.Width(), bounds.Height()});
    if (pixels.empty()) {
        throw std::runtime_error("cannot read the window's pixels");
    }
    desktop::Image image(bounds.Width(), bounds.Height());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        image.pixels[i] = desktop::kOpaque | pixels[i];
    }
    return image;
}

void TakeScreenshot(const std::string& program, const std::string& output) {
    XDisplay x;
    if (!x.HasWindowManager()) {
        throw std::runtime_error("no window manager on this display: run scripts/screenshot");
    }
    Program game(program);
    XWindow client = 0;
    if (!WaitUntil([&] {
            client = x.FindByName("Form1", game.Pid());
            return client != 0 && x.IsShown(client);
        })) {
        throw std::runtime_error("no window of the game came on the screen");
    }
    if (!WaitUntil(
            [&] { return x.ActiveWindow() == client && x.IsInside(x.KeyboardFocus(), client); })) {
        throw std::runtime_error("the game's window never became the active one");
    }

    Game model;
    for (int step = 0; step < kStepsBeforeTheTurn; ++step) {
        model.Step();
    }
    if (!WaitForPicture(x, client, model)) {
        throw std::runtime_error("the game did not go as it should");
    }
    x.Tap("Up");
    model.Steer(Heading::Up);
    model.Step();
    if (!WaitForPicture(x, client, model)) {
        throw std::runtime_error("the turn came late (a busy machine?): run it again");
    }
    desktop::WritePng(Picture(x, x.FrameOf(client)), output);

    x.RequestClose(client);
    game.WaitForExit(kPatience);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM OUTPUT.png\n", argv[0]);
        return 2;
    }
    try {
        TakeScreenshot(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
