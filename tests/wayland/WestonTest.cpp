#include "WestonTest.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace waylandtest {
namespace {

// How long a start-up may take, weston's or the game's until its first picture: built with the
// sanitizers, with the dynamic linker reporting every binding, on a busy machine, it takes
// seconds.
constexpr std::chrono::milliseconds kStartUpPatience = 30s;

// The name weston gives its output's window on the X server.
constexpr const char* kOutputWindow = "Weston Compositor - screen0";

// Where the output shows pixels of the form's colour, which only the game's client area has:
// the compositor's background, the window's frame and the cursor are of other colours.
std::optional<winsys::Rect> FindClient(const Pixels& output, winsys::Size size) {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            if (output[static_cast<std::size_t>(y * size.width + x)] == kButtonFace) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    if (left > right) {
        return std::nullopt;
    }
    return winsys::Rect{left, top, right, bottom};
}

// The board as the game shows it before the first tick, or at a step of a game left alone.
bool ShowsAGame(const Pixels& board) {
    return board == Game{}.Picture() || LeftAloneStepShowing(board).has_value();
}

}  // namespace

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path != nullptr ? path : "");
    for (std::string directory; std::getline(directories, directory, ':');) {
        const auto candidate = std::filesystem::path(directory) / name;
        if (std::filesystem::is_regular_file(candidate) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Occurrences(const std::string& in, const std::string& text) {
    int count = 0;
    for (auto at = in.find(text); at != std::string::npos; at = in.find(text, at + text.size())) {
        ++count;
    }
    return count;
}

void WestonTest::SetUp() {
    const char* display = std::getenv("WESTON_X_DISPLAY");
    if (display == nullptr || *display == '\0') {
        FAIL() << "these tests need a compositor of their own: run them through "
                  "scripts/with-wayland";
    }
    ASSERT_EQ(std::getenv("DISPLAY"), nullptr)
        << "DISPLAY is set: the game would find an X server instead of the compositor";
    x_ = std::make_unique<XDisplay>(display);
    output_ = x_->FindByName(kOutputWindow);
    ASSERT_NE(output_, 0u) << "weston's output is not on the X server " << display;
    const winsys::Rect bounds = x_->Bounds(output_);
    outputSize_ = {bounds.Width(), bounds.Height()};
    const char* background = std::getenv("WESTON_BACKGROUND");
    ASSERT_NE(background, nullptr) << "scripts/with-wayland names no background colour";
    background_ = static_cast<std::uint32_t>(std::stoul(background, nullptr, 16));
    // Keys go to weston wherever the pointer is. Weston draws the pointer over whatever lies
    // beneath, so it rests on the output's last pixel, where little of it shows, but to click.
    x_->Focus(output_);
    const winsys::Size screen = x_->ScreenSize();
    ASSERT_TRUE(bounds.Right < screen.width && bounds.Bottom < screen.height)
        << "weston's output reaches the X screen's bottom right corner: the pointer cannot leave "
           "the output there to enter it again";
    pointerRest_ = {outputSize_.width - 1, outputSize_.height - 1};
    MovePointerAway();

    std::string pattern = (std::filesystem::temp_directory_path() / "snake-wayland-XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "no scratch directory";
    scratch_ = pattern;
}

void WestonTest::TearDown() {
    watch_.reset();
    game_.reset();
    if (!scratch_.empty()) {
        std::filesystem::remove_all(scratch_);
    }
}

std::filesystem::path WestonTest::Scratch(const std::string& name) const {
    return scratch_ / name;
}

void WestonTest::StartGame(const std::vector<std::string>& environment) {
    watch_.reset();
    game_.reset();
    // The output shows only its background once weston's shell has drawn it, which on a busy
    // machine can take seconds after weston answers, and once the window of a game that an
    // earlier test ended has gone, which would be taken for the new one.
    const winsys::Rect pointer = PointerArea();
    std::size_t others = 0;  // pixels of another colour, outside the pointer
    std::string firstOther;
    const auto onlyBackground = [&] {
        if (others > 0) {
            // An entry that weston took before its output's first frame left its pointer at the
            // output's origin (see MovePointerAway); one taken after it places the pointer.
            MovePointerAway();
        }
        const Pixels output = GrabOutput();
        others = 0;
        for (int y = 0; y < outputSize_.height; ++y) {
            for (int x = 0; x < outputSize_.width; ++x) {
                const std::uint32_t pixel =
                    output[static_cast<std::size_t>(y * outputSize_.width + x)];
                const bool underPointer = x >= pointer.Left && x < pointer.Right &&
                                          y >= pointer.Top && y < pointer.Bottom;
                if (pixel == background_ || underPointer) {
                    continue;
                }
                if (others == 0) {
                    std::ostringstream where;
                    where << "(" << x << ", " << y << ") is 0x" << std::hex << pixel;
                    firstOther = where.str();
                }
                ++others;
            }
        }
        return others == 0;
    };
    ASSERT_TRUE(WaitUntil(onlyBackground, kStartUpPatience))
        << "the output shows more than its background before the game starts: " << others
        << " pixels of another colour, the first at " << firstOther;

    Program::Launch launch;
    // Built with AddressSanitizer, the game checks for leaks as it ends. On Wayland what it
    // finds then is the system libraries' own, that SDL loads there and partly unloads before
    // the check: Mesa's renderer, the decorations' plugin with its fonts, D-Bus. The host's code
    // on this path allocates nothing the X11 suites do not check already.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    launch.environment = {"ASAN_OPTIONS=" + std::string(sanitizer != nullptr ? sanitizer : "") +
                          ":detect_leaks=0"};
    launch.environment.insert(launch.environment.end(), environment.begin(), environment.end());
    launch.output = Scratch("game");
    game_ = std::make_unique<Program>(GameUnderTest(), launch);

    std::optional<winsys::Rect> found;
    const bool shown = WaitUntil(
        [&] {
            if (game_->HasExited()) {
                return true;
            }
            found = FindClient(GrabOutput(), outputSize_);
            return found && ShowsAGame(x_->Grab(
                                output_, {found->Left + kBoardCorner.X, found->Top + kBoardCorner.Y,
                                          found->Left + kBoardCorner.X + kBoardWidth,
                                          found->Top + kBoardCorner.Y + kBoardHeight}));
        },
        kStartUpPatience);
    ASSERT_FALSE(game_->HasExited())
        << "the game ended at start-up with " << DescribeStatus(*game_->WaitForExit(0ms))
        << "; it printed:\n"
        << ReadFile(Scratch("game"));
    ASSERT_TRUE(shown) << "the game's first picture never came on the output";
    client_ = *found;
    watch_ = std::make_unique<BoardWatch>(*x_, [this] { return GrabBoard(); });

    // A window that opened under the pointer sends it to the opposite corner, and shows the
    // form's colour there once weston has drawn the pointer anew: the board lies far from that
    // corner of the client area.
    const winsys::Rect covered = winsys::Intersect(client_, PointerArea());
    if (!covered.IsEmpty()) {
        pointerRest_ = {0, 0};
        MovePointerAway();
        ASSERT_TRUE(WaitUntil([&] {
            const Pixels pixels = x_->Grab(output_, covered);
            return std::all_of(pixels.begin(), pixels.end(),
                               [](std::uint32_t pixel) { return pixel == kButtonFace; });
        })) << "the pointer stays drawn over the game's window";
    }
}

bool WestonTest::WaitForText(const std::filesystem::path& file, const std::string& text,
                             int count) {
    return WaitUntil([&] { return Occurrences(ReadFile(file), text) >= count; });
}

Pixels WestonTest::GrabOutput() const {
    return x_->Grab(output_, {0, 0, outputSize_.width, outputSize_.height});
}

Pixels WestonTest::GrabClient() const {
    return x_->Grab(output_, client_);
}

Pixels WestonTest::GrabBoard() const {
    const int left = client_.Left + kBoardCorner.X;
    const int top = client_.Top + kBoardCorner.Y;
    return x_->Grab(output_, {left, top, left + kBoardWidth, top + kBoardHeight});
}

void WestonTest::ClickAt(winsys::Point point) {
    const winsys::Rect bounds = x_->Bounds(output_);
    x_->MoveMouse(bounds.Left + point.X, bounds.Top + point.Y);
    x_->Button(1, true);
    x_->Button(1, false);
    MovePointerAway();
}

void WestonTest::ClickCloseBox() {
    // The title bar is 24 pixels high, right above the client area; its boxes are 32 pixels
    // wide, the close box last.
    ClickAt({client_.Right - 16, client_.Top - 12});
}

void WestonTest::MovePointerAway() {
    const winsys::Rect bounds = x_->Bounds(output_);
    // weston's X11 back end places its pointer where the X pointer enters the output's window,
    // and then moves it by the differences between the X pointer's moves. An entry it takes
    // before the output's first frame, such as the one from mapping the window under the X
    // pointer, puts its pointer at the output's origin instead, and the moves after it keep that
    // offset. So the pointer leaves the output, past its bottom right corner, and enters it again
    // at its resting place.
    x_->MoveMouse(bounds.Right, bounds.Bottom);
    x_->MoveMouse(bounds.Left + pointerRest_.X, bounds.Top + pointerRest_.Y);
}

winsys::Rect WestonTest::PointerArea() const {
    // The pointer's picture reaches a few pixels either way of the point it rests on.
    constexpr int kReach = 32;
    return winsys::Intersect({pointerRest_.X - kReach, pointerRest_.Y - kReach,
                              pointerRest_.X + kReach, pointerRest_.Y + kReach},
                             {0, 0, outputSize_.width, outputSize_.height});
}

}  // namespace waylandtest
