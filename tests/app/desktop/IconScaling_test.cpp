#include "snake/desktop/IconScaling.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PictureFiles.h"

// The pictures below are drawn one row per string, so they keep the layout clang-format would
// take from them.
// clang-format off

namespace {

using desktop::Image;
using desktop_test::Drawn;

// a..d: four opaque colours.
const std::vector<desktop::Rgba> kPalette{0xFF101810, 0xFF008000, 0xFFE02020, 0xFF60D060};

Image Picture(const std::vector<std::string>& rows) {
    return Drawn(rows, kPalette);
}

struct Halving {
    const char* name;
    std::vector<std::string> image;
    std::vector<std::string> half;
};

void PrintTo(const Halving& halving, std::ostream* out) {
    *out << halving.name;
}

class HalfSizeTest : public ::testing::TestWithParam<Halving> {};

TEST_P(HalfSizeTest, KeepsWhatTheEyeSees) {
    EXPECT_EQ(desktop::HalfSize(Picture(GetParam().image)), Picture(GetParam().half));
}

INSTANTIATE_TEST_SUITE_P(Cases, HalfSizeTest, ::testing::Values(
    // The stray pixel in the top-left corner of a block, which plain sampling would keep, is
    // outvoted.
    Halving{"MajorityOfTheBlock",
            {"babb",
             "aabb",
             "cccd",
             "ccdd"},
            {"ab",
             "cd"}},
    // Half of each block is the line, half the background: the rarer colour wins.
    Halving{"LineOnePixelWide",
            {"babb",
             "babb",
             "babb",
             "babb"},
            {"ab",
             "ab"}},
    // A square on odd rows and columns stays one whole pixel; blocks on even ones would split
    // it four ways and lose it.
    Halving{"ShapeOnOddRowsAndColumns",
            {"bbbbbbbb",
             "bbbbbbbb",
             "bbbbbbbb",
             "bbbccbbb",
             "bbbccbbb",
             "bbbbbbbb",
             "bbbbbbbb",
             "bbbbbbbb"},
            {"bbbb",
             "bbbb",
             "bbcb",
             "bbbb"}},
    // The frame keeps all four sides, though blocks on odd columns and rows leave out the right
    // and bottom edges.
    Halving{"FrameOnePixelWide",
            {"aaaaaa",
             "abbbba",
             "abbbba",
             "abbbba",
             "abbbba",
             "aaaaaa"},
            {"aaa",
             "aba",
             "aaa"}},
    // Transparent pixels are a colour like any other.
    Halving{"Transparency",
            {"..aa",
             "..aa"},
            {".a"}}),
    [](const ::testing::TestParamInfo<Halving>& param) { return std::string(param.param.name); });

TEST(HalfSize, RejectsAnOddSize) {
    EXPECT_THROW(desktop::HalfSize(Picture({"abc",
                                            "abc"})), std::invalid_argument);
    EXPECT_THROW(desktop::HalfSize(Picture({"ab"})), std::invalid_argument);
}

TEST(Scaled, RepeatsEachPixelAsASquareBlock) {
    EXPECT_EQ(desktop::Scaled(Picture({"ab",
                                       "c."}), 3),
              Picture({"aaabbb",
                       "aaabbb",
                       "aaabbb",
                       "ccc...",
                       "ccc...",
                       "ccc..."}));
    EXPECT_THROW(desktop::Scaled(Picture({"a"}), 0), std::invalid_argument);
}

TEST(Centred, PutsTheImageInTheMiddleOfATransparentSquare) {
    EXPECT_EQ(desktop::Centred(Picture({"ab",
                                        "cd"}), 4),
              Picture({"....",
                       ".ab.",
                       ".cd.",
                       "...."}));
    EXPECT_EQ(desktop::Centred(Picture({"abc"}), 3),
              Picture({"...",
                       "abc",
                       "..."}));
    EXPECT_THROW(desktop::Centred(Picture({"abc"}), 2), std::invalid_argument);
}

struct IconSize {
    int size;
    std::vector<std::string> icon;
};

void PrintTo(const IconSize& icon, std::ostream* out) {
    *out << icon.size << " pixels";
}

class IconAtSizeTest : public ::testing::TestWithParam<IconSize> {};

// A 4 x 4 design whose half size is plain to see.
const std::vector<std::string> kDesign{"aabb",
                                       "aabb",
                                       "ccdd",
                                       "ccdd"};

TEST_P(IconAtSizeTest, ScalesTheDesignOrItsHalfByWholeNumbers) {
    EXPECT_EQ(desktop::IconAtSize(Picture(kDesign), GetParam().size), Picture(GetParam().icon));
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconAtSizeTest, ::testing::Values(
    IconSize{4, kDesign},
    IconSize{6, {"......",
                 ".aabb.",
                 ".aabb.",
                 ".ccdd.",
                 ".ccdd.",
                 "......"}},
    IconSize{8, {"aaaabbbb",
                 "aaaabbbb",
                 "aaaabbbb",
                 "aaaabbbb",
                 "ccccdddd",
                 "ccccdddd",
                 "ccccdddd",
                 "ccccdddd"}},
    IconSize{2, {"ab",
                 "cd"}},
    IconSize{3, {"ab.",
                 "cd.",
                 "..."}}),
    [](const ::testing::TestParamInfo<IconSize>& param) {
        return std::to_string(param.param.size) + "Pixels";
    });

TEST(IconAtSize, RejectsWhatItCannotMake) {
    EXPECT_THROW(desktop::IconAtSize(Picture(kDesign), 1), std::invalid_argument);
    EXPECT_THROW(desktop::IconAtSize(Picture({"ab"}), 4), std::invalid_argument);
    EXPECT_THROW(desktop::IconAtSize(Image(), 4), std::invalid_argument);
}

}  // namespace

// clang-format on
