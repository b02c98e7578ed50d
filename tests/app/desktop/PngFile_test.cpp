/*
 * Checks the PNG writer by reading its output back with libpng and comparing whole images. Each
 * Sample goes through both ways out, the bytes of EncodePng and the file of WritePng, so a fault
 * in one of them shows by itself. Two further tests cover refusals: images without pixels, and a
 * path that cannot be written.
 */
#include "snake/desktop/PngFile.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "PictureFiles.h"

namespace {

using desktop::Image;
using desktop_test::DecodePng;
using desktop_test::ReadPng;
using desktop_test::ScratchFolder;

struct Sample {
    const char* name;
    Image image;
};

// GoogleTest finds this overload by its argument's type and prints the name instead of the
// object's raw bytes.
void PrintTo(const Sample& sample, std::ostream* out) {
    *out << sample.name;
}

Image Gradient(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red follows x, green y and blue x ^ y, each cut to its low byte, so swapped channels
            // or axes change the picture. At (300, 2) that is 0x2C, 0x02 and 0x2E, giving
            // 0xFF2C022E.
            image.At(x, y) = static_cast<desktop::Rgba>(0xFF000000u | (x & 0xFF) << 16 |
                                                        (y & 0xFF) << 8 | ((x ^ y) & 0xFF));
        }
    }
    return image;
}

class PngRoundTrip : public ::testing::TestWithParam<Sample> {};

// libpng, a reader of its own, reads back every channel of every pixel.
TEST_P(PngRoundTrip, LibpngReadsBackEveryPixel) {
    EXPECT_EQ(DecodePng(desktop::EncodePng(GetParam().image)), GetParam().image);

    const ScratchFolder scratch;
    desktop::WritePng(GetParam().image, scratch.Path() / "image.png");
    EXPECT_EQ(ReadPng(scratch.Path() / "image.png"), GetParam().image);
}

Image Alphas() {
    Image image(3, 2);
    // Row by row, three pixels each. 0x01020304 has colour values above its alpha of 1, so it
    // survives only if colours are stored without being multiplied by alpha.
    image.pixels = {0x00000000, 0xFF123456, 0x80FEDCBA, 0x01020304, 0xFFFFFFFF, 0x7F000000};
    return image;
}

INSTANTIATE_TEST_SUITE_P(Images, PngRoundTrip,
                         ::testing::Values(Sample{"OnePixel", Image(1, 1, 0xFF008000)},
                                           Sample{"EveryAlpha", Alphas()},
                                           Sample{"WideGradient", Gradient(509, 3)},
                                           Sample{"TallGradient", Gradient(2, 300)}),
                         [](const ::testing::TestParamInfo<Sample>& param) {
                             return std::string(param.param.name);
                         });

TEST(Png, RejectsAnEmptyImage) {
    EXPECT_THROW(desktop::EncodePng(Image()), std::invalid_argument);
    EXPECT_THROW(desktop::EncodePng(Image(0, 5)), std::invalid_argument);
}

TEST(Png, NamesTheFileItCannotWrite) {
    const ScratchFolder scratch;
    // The parent folder does not exist, so the file cannot be created.
    const auto path = scratch.Path() / "no-such-folder" / "image.png";
    try {
        desktop::WritePng(Image(1, 1), path);
        FAIL() << "wrote " << path;
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
}

}  // namespace
