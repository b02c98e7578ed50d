#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"

namespace e2e {
namespace {

// Where the scoreboard's board lies in its window's client area.
constexpr winsys::Rect kScoreboardBoard{8, 8, 8 + kBoardWidth, 8 + kBoardHeight};
// The food of the second game of every run, placed by that game's first step.
constexpr Cell kSecondGameFood{27, 4};
// Ticks the snake needs, at most, to cross the field.
constexpr int kCrossing = kBoardWidth / kCellSize;
// The scoreboard's Speed, as its description sets it.
constexpr std::chrono::milliseconds kTick = 200ms;

Heading Opposite(Heading heading) {
    switch (heading) {
        case Heading::Up:
            return Heading::Down;
        case Heading::Right:
            return Heading::Left;
        case Heading::Down:
            return Heading::Up;
        case Heading::Left:
            break;
    }
    return Heading::Right;
}

const char* KeyFor(Heading heading) {
    switch (heading) {
        case Heading::Up:
            return "Up";
        case Heading::Right:
            return "Right";
        case Heading::Down:
            return "Down";
        case Heading::Left:
            break;
    }
    return "Left";
}

// The way from `from` to the neighbouring cell `to`; nothing when they are no neighbours.
std::optional<Heading> Move(Cell from, Cell to) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    if (dx == 0 && dy == -1) {
        return Heading::Up;
    }
    if (dx == 1 && dy == 0) {
        return Heading::Right;
    }
    if (dx == 0 && dy == 1) {
        return Heading::Down;
    }
    if (dx == -1 && dy == 0) {
        return Heading::Left;
    }
    return std::nullopt;
}

// The way a player heads for `target`: along the row first, then along the column, and never
// straight back onto the snake's own cells.
Heading Toward(Cell head, Cell target, Heading moving) {
    const int dx = target.x - head.x;
    const int dy = target.y - head.y;
    Heading want = dx > 0   ? Heading::Right
                   : dx < 0 ? Heading::Left
                   : dy > 0 ? Heading::Down
                            : Heading::Up;
    if (want == Opposite(moving)) {
        const bool across = moving == Heading::Left || moving == Heading::Right;
        want = across ? (dy > 0 ? Heading::Down : Heading::Up)
                      : (dx > 0 ? Heading::Right : Heading::Left);
    }
    return want;
}

// The scoreboard example, driven from outside: one board in a window of its own, whose caption
// shows the score of the game in progress and the number of that game.
class ScoreboardTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        boardArea_ = kScoreboardBoard;
    }

    std::string Caption() const { return x_.Text(client_, "_NET_WM_NAME"); }

    ::testing::AssertionResult CaptionBecomes(const std::string& expected,
                                              std::chrono::milliseconds limit) {
        if (WaitUntil([&] { return Caption() == expected; }, limit)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "the caption is \"" << Caption() << "\", not \"" << expected << "\"";
    }

    // Steers the snake onto `food`, as a player who watches the board would: after each tick
    // it finds the head, the one cell that turned green, and once the last turn it asked for
    // has happened, it asks for the next one. On a busy machine a turn may come a step late:
    // the snake then overshoots by a cell and comes back. True once the caption says `eaten`;
    // false when `ticks` passed first or the game ended.
    bool SteerOnto(Cell food, const std::string& eaten, int ticks) {
        const std::string playing = Caption();
        Pixels shown = GrabBoard();
        std::vector<Cell> before = SnakeCells(shown, food);
        // The head of the last picture, when the one before showed where it came from.
        std::vector<Cell> heads;
        bool asking = false;  // a turn was asked for and has not happened yet
        Heading asked = Heading::Right;
        for (int tick = 0; tick < ticks && Caption() == playing; ++tick) {
            const auto next = NextPicture(shown);
            if (!next) {
                break;
            }
            shown = next->pixels;
            const std::vector<Cell> now = SnakeCells(shown, food);
            std::vector<Cell> fresh;
            for (const Cell cell : now) {
                if (std::find(before.begin(), before.end(), cell) == before.end()) {
                    fresh.push_back(cell);
                }
            }
            before = now;
            if (fresh.size() != 1) {  // a tick the test missed, or the food eaten: look again
                heads.clear();
                continue;
            }
            heads.push_back(fresh.front());
            if (heads.size() < 2) {
                continue;
            }
            const Cell head = heads.back();
            const std::optional<Heading> moving = Move(heads[heads.size() - 2], head);
            heads = {head};
            if (!moving || (asking && asked != *moving)) {
                continue;
            }
            asking = false;
            const Heading want = Toward(head, food, *moving);
            if (want != *moving) {
                x_.Tap(KeyFor(want));
                asking = true;
                asked = want;
            }
        }
        return CaptionBecomes(eaten, kPatience);
    }

private:
    // The green cells of a picture of the board, but for `food`.
    static std::vector<Cell> SnakeCells(const Pixels& pixels, Cell food) {
        std::vector<Cell> cells;
        if (pixels.size() != static_cast<std::size_t>(kBoardWidth * kBoardHeight)) {
            return cells;
        }
        for (int y = 0; y < kBoardHeight / kCellSize; ++y) {
            for (int x = 0; x < kBoardWidth / kCellSize; ++x) {
                const int middle = kCellSize / 2;
                const std::size_t at = static_cast<std::size_t>(
                    (y * kCellSize + middle) * kBoardWidth + x * kCellSize + middle);
                if (pixels[at] == kGreen && !(Cell{x, y} == food)) {
                    cells.push_back({x, y});
                }
            }
        }
        return cells;
    }
};

// The caption at the start, after a game over (left alone, the first game ends when the head
// leaves the field) and after a food eaten (the second game's, steered to). How the caption
// follows every rule is checked on the headless host.
TEST_F(ScoreboardTest, CaptionFollowsTheScoreAndTheGames) {
    StartProgram(SCOREBOARD_EXECUTABLE, "Score 0 · Game 1");
    ASSERT_TRUE(WaitUntilActive()) << "the scoreboard's window never became the active one";

    ASSERT_TRUE(CaptionBecomes("Score 0 · Game 2", 20 * kTick + kPatience));
    EXPECT_TRUE(SteerOnto(kSecondGameFood, "Score 1 · Game 2", 3 * kCrossing))
        << "the snake never reached the food at (" << kSecondGameFood.x << ", " << kSecondGameFood.y
        << ")";
}

}  // namespace
}  // namespace e2e
