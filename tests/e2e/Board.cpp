/*
 * Models the opening of a game and turns it into pixels that can be compared with the screen. Step
 * moves the snake, Picture draws the result through BoardPicture, and LeftAloneStepShowing plays a
 * new game forward until its picture matches. The step count decides, in Picture and Describe
 * alike, between the white start and the drawn field. SamePicture and DescribePicture put a
 * mismatch into words.
 */
#include "Board.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace e2e {
namespace {

constexpr Cell kFood{0, 0};
constexpr int kColumns = kBoardWidth / kCellSize;
constexpr int kRows = kBoardHeight / kCellSize;

std::string Hex(std::uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(colour));
    return text;
}

std::string CellList(const std::vector<Cell>& cells) {
    std::ostringstream out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        out << (i == 0 ? "" : " ") << "(" << cells[i].x << ", " << cells[i].y << ")";
    }
    return out.str();
}

}  // namespace

// The body is stored tail first, so rotating by one brings the old tail cell to the end, where the
// new head overwrites it. Heading right, (10, 10) (11, 10) (12, 10) becomes (11, 10) (12, 10) (13,
// 10).
void Game::Step() {
    Cell head = body_.back();
    switch (heading_) {
        case Heading::Up:
            --head.y;
            break;
        case Heading::Right:
            ++head.x;
            break;
        case Heading::Down:
            ++head.y;
            break;
        case Heading::Left:
            --head.x;
            break;
    }
    // Checked before the body changes, so a throw leaves the game at its last valid step. The
    // field is 32 by 20 cells, which makes column 31 and row 19 the last ones allowed.
    if (head.x < 0 || head.x >= kColumns || head.y < 0 || head.y >= kRows || head == kFood) {
        throw std::logic_error("the test steered the snake out of its opening: " + Describe());
    }
    std::rotate(body_.begin(), body_.begin() + 1, body_.end());
    body_.back() = head;
    ++steps_;
}

Pixels Game::Picture() const {
    if (steps_ == 0) {
        return Pixels(kBoardWidth * kBoardHeight, kWhite);
    }
    std::vector<Cell> cells(body_.begin(), body_.end());
    cells.push_back(kFood);
    return BoardPicture(cells);
}

std::string Game::Describe() const {
    if (steps_ == 0) {
        return "before the first step (white)";
    }
    return "after step " + std::to_string(steps_) + ": snake " +
           CellList(std::vector<Cell>(body_.begin(), body_.end())) + ", food " + CellList({kFood});
}

std::optional<Game> LeftAloneStepShowing(const Pixels& pixels) {
    Game game;
    // The head starts in column 12 and reaches column 31 at step 19; a twentieth step would throw.
    for (int step = 1; step < 20; ++step) {
        game.Step();
        if (game.Picture() == pixels) {
            return game;
        }
    }
    return std::nullopt;
}

Pixels BoardPicture(const std::vector<Cell>& cells) {
    Pixels pixels(kBoardWidth * kBoardHeight, kBlack);
    for (int y = 0; y < kBoardHeight; ++y) {
        for (int x = 0; x < kBoardWidth; ++x) {
            if (x == 0 || y == 0 || x == kBoardWidth - 1 || y == kBoardHeight - 1) {
                pixels[y * kBoardWidth + x] = kGreen;
            }
        }
    }
    // Cells are painted over the frame, and their coordinates are not checked: they must lie in
    // the field. Cell (12, 10) fills pixels 120 to 129 across and 100 to 109 down.
    for (const Cell cell : cells) {
        for (int y = cell.y * kCellSize; y < (cell.y + 1) * kCellSize; ++y) {
            for (int x = cell.x * kCellSize; x < (cell.x + 1) * kCellSize; ++x) {
                pixels[y * kBoardWidth + x] = kGreen;
            }
        }
    }
    return pixels;
}

std::string DescribePicture(const Pixels& pixels) {
    // The size comes first because the indexing below relies on a full picture.
    if (pixels.size() != static_cast<std::size_t>(kBoardWidth * kBoardHeight)) {
        return "no picture (" + std::to_string(pixels.size()) + " pixels)";
    }
    if (std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p == kWhite; })) {
        return "all white";
    }
    std::vector<Cell> green;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            // One pixel stands for the whole cell: for (12, 10) it is column 125 of row 105, index
            // 33725.
            const int centre =
                (y * kCellSize + kCellSize / 2) * kBoardWidth + x * kCellSize + kCellSize / 2;
            if (pixels[centre] == kGreen) {
                green.push_back({x, y});
            }
        }
    }
    return "green cells " + (green.empty() ? std::string("none") : CellList(green)) +
           ", top-left pixel " + Hex(pixels[0]);
}

::testing::AssertionResult SamePicture(const Pixels& actual, const Pixels& expected) {
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure();
    failure << "the board shows " << DescribePicture(actual) << "; expected "
            << DescribePicture(expected);
    // The loop below uses one index for both pictures, so they must be equally long.
    if (actual.size() != expected.size()) {
        return failure;
    }
    int shown = 0;
    int differing = 0;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) {
            ++differing;
            // Only the first five differences are listed, but all are counted.
            if (shown++ < 5) {
                failure << "\n  pixel (" << i % kBoardWidth << ", " << i / kBoardWidth << ") is "
                        << Hex(actual[i]) << ", expected " << Hex(expected[i]);
            }
        }
    }
    return failure << "\n  " << differing << " pixels differ";
}

}  // namespace e2e
