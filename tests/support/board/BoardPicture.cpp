/*
 * Builds the pictures a board test expects, cuts the shown one out of a surface and compares the
 * two. Expected and Plain work only from the size, the colours and the listed cells, so they share
 * no drawing code with the board. A picture is a flat vector in which pixel (X, Y) sits at Y *
 * kWidth + X, and SamePicture turns an index back into a position with the same width.
 */
#include "support/board/BoardPicture.h"

#include <sstream>

using vcl::TPoint;

namespace testing_support {

// The picture Draw must leave: black inside a green one-pixel frame, and a green 10 x 10
// square for every listed cell, left out where it falls outside the picture.
Picture Expected(const std::vector<TPoint>& Cells) {
    Picture Result(static_cast<std::size_t>(kWidth * kHeight), kBlack);
    // Clips both ways, since X = -1 would otherwise land on the last pixel of the row above.
    const auto Set = [&](std::int64_t X, std::int64_t Y) {
        if (X >= 0 && X < kWidth && Y >= 0 && Y < kHeight) {
            Result[static_cast<std::size_t>(Y * kWidth + X)] = kGreen;
        }
    };
    for (std::int32_t X = 0; X < kWidth; ++X) {
        Set(X, 0);
        Set(X, kHeight - 1);
    }
    for (std::int32_t Y = 0; Y < kHeight; ++Y) {
        Set(0, Y);
        Set(kWidth - 1, Y);
    }
    for (const TPoint& Cell : Cells) {
        // Widened to 64 bits before the multiplication, which could overflow for a far-off cell.
        // Cell (2, 1) covers X 20 to 29 and Y 10 to 19.
        for (std::int64_t Y = std::int64_t{Cell.Y} * 10; Y < std::int64_t{Cell.Y} * 10 + 10; ++Y) {
            for (std::int64_t X = std::int64_t{Cell.X} * 10; X < std::int64_t{Cell.X} * 10 + 10;
                 ++X) {
                Set(X, Y);
            }
        }
    }
    return Result;
}

Picture Plain(std::uint32_t Colour) {
    return Picture(static_cast<std::size_t>(kWidth * kHeight), Colour);
}

Picture PictureAt(const winsys::Surface& Surface, std::int32_t Left, std::int32_t Top) {
    Picture Result;
    Result.reserve(static_cast<std::size_t>(kWidth * kHeight));
    for (std::int32_t Y = Top; Y < Top + kHeight; ++Y) {
        for (std::int32_t X = Left; X < Left + kWidth; ++X) {
            // A position off the surface gets a value with its top byte set, which equals none of
            // the 0xRRGGBB constants, so a board that hangs over the edge can't pass for a
            // complete one.
            const bool Inside = X >= 0 && Y >= 0 && X < Surface.Width() && Y < Surface.Height();
            Result.push_back(Inside ? Surface.At(X, Y) : 0xFF000000u);
        }
    }
    return Result;
}

// Compares all 64,000 pixels; names the first few that differ.
::testing::AssertionResult SamePicture(const Picture& ActualPixels, const Picture& ExpectedPixels) {
    if (ActualPixels.size() != ExpectedPixels.size()) {
        return ::testing::AssertionFailure() << "the bitmap has " << ActualPixels.size()
                                             << " pixels, expected " << ExpectedPixels.size();
    }
    std::ostringstream Differences;
    int Count = 0;
    for (std::size_t I = 0; I < ActualPixels.size(); ++I) {
        if (ActualPixels[I] != ExpectedPixels[I]) {
            // Counting goes on after the fifth difference, so the message still gives the total.
            if (++Count <= 5) {
                Differences << " (" << I % kWidth << ", " << I / kWidth << ") is 0x" << std::hex
                            << ActualPixels[I] << " not 0x" << ExpectedPixels[I] << std::dec << ";";
            }
        }
    }
    if (Count == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Count << " pixels differ:" << Differences.str();
}

}  // namespace testing_support
