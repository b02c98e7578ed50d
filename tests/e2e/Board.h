#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "snake/winsys/Geometry.h"
#include "x11/XDisplay.h"

namespace e2e {

using x11test::Pixels;

inline constexpr int kBoardWidth = 320;
inline constexpr int kBoardHeight = 200;
inline constexpr int kCellSize = 10;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kGreen = 0x008000;
inline constexpr std::uint32_t kButtonFace = 0xF0F0F0;

// Where the main window's frame opens on the screen, and where the board lies in its client area.
inline constexpr winsys::Rect kMainWindow{192, 107, 192 + 509, 107 + 385};
inline constexpr winsys::Rect kBoardArea{0, 40, kBoardWidth, 40 + kBoardHeight};

struct Cell {
    int x = 0;
    int y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

enum class Heading { Up, Right, Down, Left };

// What the board of a fresh run shows, step by step, as a person reads the rules: the snake
// starts at (10, 10) to (12, 10) heading right, the first step puts the food at (0, 0), and each
// step moves the head one cell. Only the opening of a game is modelled: a step that would leave
// the field or reach the food throws, since the tests never steer there.
class Game {
public:
    void Steer(Heading heading) { heading_ = heading; }
    void Step();
    int Steps() const { return steps_; }

    // White before the first step; then a black field in a green frame with green cells.
    Pixels Picture() const;
    std::string Describe() const;

private:
    std::array<Cell, 3> body_{{{10, 10}, {11, 10}, {12, 10}}};  // tail first
    Heading heading_ = Heading::Right;
    int steps_ = 0;
};

// The game left alone from its start, at the step whose picture `pixels` is; nothing when it
// is none of the 19 steps the snake crawls right along its row.
std::optional<Game> LeftAloneStepShowing(const Pixels& pixels);

// The picture of a black field in a green frame with the given cells green.
Pixels BoardPicture(const std::vector<Cell>& cells);

// The green cells a picture shows, or that it is all white, for messages.
std::string DescribePicture(const Pixels& pixels);

// Compares every pixel; names the first few that differ and what the picture shows.
::testing::AssertionResult SamePicture(const Pixels& actual, const Pixels& expected);

}  // namespace e2e
