/*
 * Checks that CopyChanges brings a screen buffer up to date with a picture and returns the bands
 * that differed. Each BandCase paints rectangles on a picture that starts out equal to the screen,
 * then the test compares the returned bands, every pixel of the buffer, and a second call that
 * must find nothing. PixelCount is tested separately.
 */
#include <gtest/gtest.h>

#include <vector>

#include "snake/winsys/sdl/PictureChanges.h"
#include "x11/PrintGeometry.h"

namespace sdltest {
namespace {

using namespace winsys;

constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr Pixel kOld = 0x101010;
constexpr Pixel kNew = 0xF0E0D0;

struct BandCase {
    const char* what;
    std::vector<Rect> painted;  // painted kNew over a picture that was all kOld
    Rect area;                  // asked to be brought up to date
    // Compared as a vector, so order counts: bands run from top to bottom, each as wide as the
    // outermost changes in its rows.
    std::vector<Rect> changed;
};

// What the screen shows, `pitch` bytes a row, wider than the picture as a window surface may
// be; the pixels past the picture's width must never be touched.
class Shown {
public:
    static constexpr int kPitchPixels = kWidth + 7;

    Shown() : pixels_(static_cast<std::size_t>(kPitchPixels * kHeight), kOld) {}

    void* Data() { return pixels_.data(); }
    // In bytes, whereas At counts in pixels: the pixel at (0, 1) is element 47.
    std::size_t Pitch() const { return kPitchPixels * sizeof(Pixel); }
    Pixel At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * kPitchPixels + x)]; }

private:
    std::vector<Pixel> pixels_;
};

bool Inside(const std::vector<Rect>& rects, int x, int y) {
    for (const Rect& r : rects) {
        // Right and Bottom are exclusive: {5, 6, 6, 7} holds just the pixel (5, 6), and a
        // rectangle with Left equal to Right holds none.
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) {
            return true;
        }
    }
    return false;
}

class PictureChanges : public testing::TestWithParam<BandCase> {};

TEST_P(PictureChanges, ReportsTheBandsThatDifferAndCopiesJustTheirPixels) {
    const BandCase& c = GetParam();
    SCOPED_TRACE(c.what);
    Surface picture(kWidth, kHeight, kOld);
    for (const Rect& r : c.painted) {
        for (int y = r.Top; y < r.Bottom; ++y) {
            for (int x = r.Left; x < r.Right; ++x) {
                picture.Row(y)[x] = kNew;
            }
        }
    }
    Shown shown;

    EXPECT_EQ(CopyChanges(picture, c.area, shown.Data(), shown.Pitch()), c.changed);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < Shown::kPitchPixels; ++x) {
            // Testing the area instead of the bands is enough, since inside it unpainted pixels
            // are kOld in the picture too. The width test comes first and keeps picture.At from
            // being asked for the seven columns past the picture.
            const bool updated = x < kWidth && Inside({c.area}, x, y);
            const Pixel expected = updated ? picture.At(x, y) : kOld;
            ASSERT_EQ(shown.At(x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
    // Once up to date, nothing differs any more.
    EXPECT_TRUE(CopyChanges(picture, c.area, shown.Data(), shown.Pitch()).empty());
}

const Rect kAll{0, 0, kWidth, kHeight};

// Touching is decided by rows alone: a cell ending at Bottom 8 and one starting at Top 8 share a
// band, while a start at 9 leaves row 8 unchanged and splits them.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureChanges,
    testing::Values(
        BandCase{"nothing painted", {}, kAll, {}},
        BandCase{"one pixel", {{5, 6, 6, 7}}, kAll, {{5, 6, 6, 7}}},
        BandCase{"a cell", {{10, 10, 20, 20}}, kAll, {{10, 10, 20, 20}}},
        BandCase{"two cells in the same rows make one band as wide as both",
                 {{2, 4, 6, 8}, {30, 4, 34, 8}},
                 kAll,
                 {{2, 4, 34, 8}}},
        BandCase{"cells in rows that touch make one band",
                 {{2, 4, 6, 8}, {20, 8, 24, 12}},
                 kAll,
                 {{2, 4, 24, 12}}},
        BandCase{"cells with a row between them make two bands",
                 {{2, 4, 6, 8}, {20, 9, 24, 12}},
                 kAll,
                 {{2, 4, 6, 8}, {20, 9, 24, 12}}},
        BandCase{"the first and the last pixel of the picture",
                 {{0, 0, 1, 1}, {kWidth - 1, kHeight - 1, kWidth, kHeight}},
                 kAll,
                 {{0, 0, 1, 1}, {kWidth - 1, kHeight - 1, kWidth, kHeight}}},
        BandCase{
            "only the area counts", {{0, 0, kWidth, kHeight}}, {8, 9, 15, 12}, {{8, 9, 15, 12}}},
        BandCase{
            "a change outside the area is left for later", {{0, 0, 4, 4}}, {10, 10, 20, 20}, {}},
        BandCase{"an empty area", {{0, 0, kWidth, kHeight}}, {10, 10, 10, 20}, {}}));

TEST(PictureChangesCount, PixelsOfAllAreasTogether) {
    EXPECT_EQ(PixelCount({}), 0U);
    // The second rectangle lies inside the first and is still counted in full: 100 + 2 * 3 = 106.
    EXPECT_EQ(PixelCount({{0, 0, 10, 10}, {5, 5, 7, 8}}), 106U);
}

}  // namespace
}  // namespace sdltest
