#include <algorithm>

#include "GameTest.h"

namespace e2e {
namespace {

// The first tick comes 400 ms after the board is made, which is after the program started: a
// picture taken before then is surely one from before the first tick.
constexpr std::chrono::milliseconds kFirstTick = 400ms;

bool IsOnBoard(int x, int y) {
    return x >= kBoardArea.left && x < kBoardArea.right && y >= kBoardArea.top &&
           y < kBoardArea.bottom;
}

// Everything of the client area but the board is the window's background.
::testing::AssertionResult BackgroundAroundTheBoard(const Pixels& client, winsys::Rect area) {
    if (client.size() != static_cast<std::size_t>(area.Width() * area.Height())) {
        return ::testing::AssertionFailure() << "the client area could not be read";
    }
    int wrong = 0;
    auto failure = ::testing::AssertionFailure();
    for (int y = 0; y < area.Height(); ++y) {
        for (int x = 0; x < area.Width(); ++x) {
            const std::uint32_t pixel = client[y * area.Width() + x];
            if (!IsOnBoard(x, y) && pixel != kButtonFace && wrong++ < 5) {
                failure << "\n  pixel (" << x << ", " << y << ") is " << std::hex << pixel
                        << std::dec << ", not the button face";
            }
        }
    }
    return wrong == 0 ? ::testing::AssertionSuccess() : failure;
}

Pixels BoardOf(const Pixels& client, winsys::Rect area) {
    Pixels board;
    for (int y = kBoardArea.top; y < kBoardArea.bottom; ++y) {
        const auto row = client.begin() + y * area.Width() + kBoardArea.left;
        board.insert(board.end(), row, row + kBoardArea.Width());
    }
    return board;
}

// The 40 rows above the board: the first of our pixels to be seen.
bool ShowsTheStripAboveTheBoard(const Pixels& client, winsys::Rect area) {
    return client.size() == static_cast<std::size_t>(area.Width() * area.Height()) &&
           std::all_of(client.begin(), client.begin() + kBoardArea.top * area.Width(),
                       [](std::uint32_t pixel) { return pixel == kButtonFace; });
}

// The first picture is looked at as soon as the window shows anything of ours. A white board
// is one from before the first tick: none after it is white. When the first look comes too late
// to see it (a loaded machine), or the test looks away long enough to miss the first tick, the
// game is started again, up to three times in all; when no run let the test see both, it ends
// as skipped, saying why: it cannot have checked what its name says.
TEST_F(GameTest, BoardIsWhiteUntilTheFirstTickAndThenShowsTheFirstStep) {
    Game start;
    Game first = start;
    first.Step();
    int lateLooks = 0;
    int missedTicks = 0;
    for (int run = 1; run <= 3; ++run) {
        StartGame();
        ASSERT_GE(clientArea_.Width(), kBoardArea.right);
        ASSERT_GE(clientArea_.Height(), kBoardArea.bottom);

        // The same twice in a row: a picture is never taken while it is being put on the screen.
        Pixels client;
        Pixels before;
        Clock::time_point lookedAt;
        ASSERT_TRUE(WaitUntil([&] {
            const auto now = Clock::now();
            Pixels pixels = GrabClient();
            if (pixels != before || !ShowsTheStripAboveTheBoard(pixels, clientArea_)) {
                before = std::move(pixels);
                lookedAt = now;
                return false;
            }
            client = std::move(pixels);
            return true;
        })) << "the window never showed its background above the board";
        EXPECT_TRUE(BackgroundAroundTheBoard(client, clientArea_));

        const Pixels board = BoardOf(client, clientArea_);
        const bool early = lookedAt < game_->StartedAt() + kFirstTick;
        if (!early && LeftAloneStepShowing(board)) {
            ++lateLooks;
            continue;
        }
        ASSERT_TRUE(SamePicture(board, start.Picture())) << "before the first tick";

        const auto next = NextPicture(board);
        ASSERT_TRUE(next.has_value()) << "no tick changed the white board";
        if (next->pixels != first.Picture() && next->gap >= kFirstTick) {
            ++missedTicks;
            continue;
        }
        EXPECT_TRUE(SamePicture(next->pixels, first.Picture())) << "the first tick";
        EXPECT_TRUE(BackgroundAroundTheBoard(GrabClient(), clientArea_)) << "after the first tick";
        return;
    }
    GTEST_SKIP() << "the machine was too busy: in " << lateLooks
                 << " runs the first look at the board came after the first tick, in "
                 << missedTicks << " the test looked away long enough to miss it";
}

}  // namespace
}  // namespace e2e
