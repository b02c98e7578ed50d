#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "snake/vcl/Types.h"
#include "snake/winsys/Surface.h"

namespace testing_support {

inline constexpr std::int32_t kWidth = 320;
inline constexpr std::int32_t kHeight = 200;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kGreen = 0x008000;  // clGreen, as a red-green-blue pixel

// A board's 320 x 200 pixels, row after row.
using Picture = std::vector<std::uint32_t>;

// The picture a board's drawing must leave: black inside a green one-pixel frame, and a green
// 10 x 10 square for every listed cell, left out where it falls outside the picture.
Picture Expected(const std::vector<vcl::TPoint>& Cells);

// A picture all of one colour.
Picture Plain(std::uint32_t Colour);

// The 320 x 200 pixels of `Surface` whose top-left corner is at (Left, Top).
Picture PictureAt(const winsys::Surface& Surface, std::int32_t Left, std::int32_t Top);

// Compares all 64,000 pixels; names the first few that differ.
::testing::AssertionResult SamePicture(const Picture& ActualPixels, const Picture& ExpectedPixels);

}  // namespace testing_support
