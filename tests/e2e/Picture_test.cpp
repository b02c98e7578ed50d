#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "GameTest.h"

namespace e2e {
namespace {

bool IsOnBoard(int x, int y) {
    return x >= kBoardArea.Left && x < kBoardArea.Right && y >= kBoardArea.Top &&
           y < kBoardArea.Bottom;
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
    for (int y = kBoardArea.Top; y < kBoardArea.Bottom; ++y) {
        const auto row = client.begin() + y * area.Width() + kBoardArea.Left;
        board.insert(board.end(), row, row + kBoardArea.Width());
    }
    return board;
}

// The 40 rows above the board: the first of our pixels to be seen.
bool ShowsTheStripAboveTheBoard(const Pixels& client, winsys::Rect area) {
    return client.size() == static_cast<std::size_t>(area.Width() * area.Height()) &&
           std::all_of(client.begin(), client.begin() + kBoardArea.Top * area.Width(),
                       [](std::uint32_t pixel) { return pixel == kButtonFace; });
}

// The middle one of the times between pictures, in milliseconds.
long long Median(std::vector<long long> periods) {
    std::nth_element(periods.begin(), periods.begin() + periods.size() / 2, periods.end());
    return periods[periods.size() / 2];
}

// Whatever the screen shows of the board, at any moment the test looks, is a whole picture of
// the game: white before the first tick, then the picture of a step, each next one of the next
// step, a tick apart, with the window's background around the board all along. How soon the
// first look comes depends on the machine, so the test does not ask which step it sees first;
// the board's own tests check the picture of every tick, the first included, exactly. Only a test
// that stopped looking for most of a tick may miss a picture.
TEST_F(GameTest, BoardShowsWholePicturesOfTheGameStepByStep) {
    constexpr int kSteps = 8;
    StartGame();
    ASSERT_GE(clientArea_.Width(), kBoardArea.Right);
    ASSERT_GE(clientArea_.Height(), kBoardArea.Bottom);

    // The same twice in a row: a picture is never taken while it is being put on the screen.
    Pixels client;
    ASSERT_TRUE(WaitUntil([&] {
        Pixels pixels = GrabClient();
        if (pixels != client || !ShowsTheStripAboveTheBoard(pixels, clientArea_)) {
            client = std::move(pixels);
            return false;
        }
        return true;
    })) << "the window never showed its background above the board";
    EXPECT_TRUE(BackgroundAroundTheBoard(client, clientArea_));

    Pixels board = BoardOf(client, clientArea_);
    const bool white = board == Game{}.Picture();
    int step = 0;
    if (!white) {
        const auto game = LeftAloneStepShowing(board);
        ASSERT_TRUE(game.has_value()) << "the first picture is " << DescribePicture(board);
        step = game->Steps();
    }
    std::optional<Clock::time_point> last;
    std::vector<long long> periods;  // in milliseconds, each shared among the steps it spans
    for (int seen = 0; seen < kSteps; ++seen) {
        const auto next = NextPicture(board);
        ASSERT_TRUE(next.has_value()) << "no tick changed the board after step " << step;
        board = next->pixels;
        const auto game = LeftAloneStepShowing(board);
        ASSERT_TRUE(game.has_value())
            << "after step " << step << " the board shows " << DescribePicture(board);
        if (next->gap < kTick / 2) {
            EXPECT_EQ(game->Steps(), step + 1) << "the test was looking when it came";
        } else {
            EXPECT_GT(game->Steps(), step) << "a picture of an earlier step came back";
        }
        if (last && game->Steps() > step) {
            periods.push_back(
                std::chrono::duration_cast<std::chrono::milliseconds>(next->at - *last).count() /
                (game->Steps() - step));
        }
        last = next->at;
        step = game->Steps();
    }
    EXPECT_TRUE(BackgroundAroundTheBoard(GrabClient(), clientArea_)) << "after step " << step;
    // Each time is the test's, off by how late it saw each picture; the median leaves out the few
    // that a busy machine makes late.
    ASSERT_FALSE(periods.empty());
    const long long median = Median(periods);
    EXPECT_GE(median, (kTick - 50ms).count()) << testing::PrintToString(periods);
    EXPECT_LE(median, (kTick + 50ms).count()) << testing::PrintToString(periods);
}

}  // namespace
}  // namespace e2e
