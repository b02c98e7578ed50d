#include "snake/desktop/SvgFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "PictureFiles.h"
#include "snake/desktop/IconScaling.h"

namespace {

using desktop::Image;
using desktop_test::Drawn;
using desktop_test::RenderSvg;
using desktop_test::ScratchFolder;

// Runs of one colour, a colour met again further on, transparent pixels inside and at the ends.
const Image kSample =
    Drawn({".aab.", "aaaaa", "b..cc", "ccc.."}, {0xFF101810, 0xFFE02020, 0xFF60D060});

// rsvg-convert, a renderer of its own, draws the pixels back, at their size and scaled up.
TEST(Svg, DrawsAsTheImageAtEverySize) {
    const ScratchFolder scratch;
    const auto path = scratch.Path() / "sample.svg";
    const Image square = desktop::Centred(kSample, 5);
    std::ofstream(path) << desktop::SvgOf(square);
    EXPECT_EQ(RenderSvg(path, 5), square);
    EXPECT_EQ(RenderSvg(path, 20), desktop::Scaled(square, 4));
}

TEST(Svg, RejectsPartlyTransparentPixels) {
    Image image(2, 1, 0xFF000000);
    image.At(1, 0) = 0x80FFFFFF;
    EXPECT_THROW(desktop::SvgOf(image), std::invalid_argument);
}

}  // namespace
