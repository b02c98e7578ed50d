/*
 * Checks how a bitmap reacts to changes of its size: which pixels it keeps, which turn white,
 * which sizes it refuses and when it raises OnChange. The pixels are read in two ways, straight
 * from the surface through AllPixels and through the canvas, whose colours have their bytes in the
 * other order.
 */
#include "snake/vcl/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace vcl {
namespace {

bool AllPixels(const TBitmap& Bitmap, winsys::Pixel Value) {
    const auto Pixels = Bitmap.Surface().Pixels();
    return std::all_of(Pixels.begin(), Pixels.end(), [&](winsys::Pixel P) { return P == Value; });
}

TEST(Bitmap, IsWhiteOnceSizedForTheFirstTime) {
    TBitmap Bitmap;
    EXPECT_TRUE(Bitmap.Empty());
    Bitmap.SetWidth(320);
    // One side alone makes no pixels: the bitmap counts as empty until both width and height are
    // set.
    EXPECT_TRUE(Bitmap.Empty());
    EXPECT_EQ(Bitmap.Surface().Pixels().size(), 0u);
    Bitmap.SetHeight(200);
    EXPECT_FALSE(Bitmap.Empty());
    EXPECT_EQ(Bitmap.Width(), 320);
    EXPECT_EQ(Bitmap.Height(), 200);
    ASSERT_EQ(Bitmap.Surface().Width(), 320);
    ASSERT_EQ(Bitmap.Surface().Height(), 200);
    EXPECT_TRUE(AllPixels(Bitmap, 0xFFFFFF));
}

TEST(Bitmap, ResizingKeepsTheSharedPixelsAndWhitensTheNewOnes) {
    TBitmap Bitmap;
    Bitmap.SetSize(4, 3);
    Bitmap.Canvas()->Brush()->SetColor(clBlack);
    Bitmap.Canvas()->FillRect(TRect{0, 0, 4, 3});
    // From 4 x 3 to 6 x 2 the shared part is columns 0 to 3 of rows 0 and 1; columns 4 and 5 are
    // new and the third row is dropped.
    Bitmap.SetSize(6, 2);
    TCanvas* Canvas = Bitmap.Canvas();
    for (std::int32_t Y = 0; Y < 2; ++Y) {
        for (std::int32_t X = 0; X < 6; ++X) {
            EXPECT_EQ(Canvas->Pixels(X, Y), X < 4 ? clBlack : clWhite) << X << ", " << Y;
        }
    }
    // After the canvas was made, it follows the new size.
    Canvas->FillRect(TRect{0, 0, 100, 100});
    EXPECT_EQ(Canvas->Pixels(5, 1), clBlack);
    // Emptied and sized again: white all over.
    Bitmap.SetHeight(0);
    Bitmap.SetHeight(3);
    EXPECT_TRUE(AllPixels(Bitmap, 0xFFFFFF));
}

TEST(Bitmap, BadSizesRaiseAndChangeNothing) {
    TBitmap Bitmap;
    Bitmap.SetSize(3, 2);
    Bitmap.Canvas()->Brush()->SetColor(clGreen);
    Bitmap.Canvas()->FillRect(TRect{0, 0, 3, 2});
    int Notices = 0;
    // Bound after the setup, so that the first sizing and the fill aren't counted.
    Bitmap.SetOnChange([&Notices](TObject*) { ++Notices; });
    EXPECT_THROW(Bitmap.SetWidth(-1), EInvalidGraphicOperation);
    EXPECT_THROW(Bitmap.SetHeight(INT32_MIN), EInvalidGraphicOperation);
    EXPECT_THROW(Bitmap.SetSize(INT32_MAX, INT32_MAX), EOutOfResources);
    // The product is 16384 * 4097 = 67,125,248 pixels, one row of 16384 above 2 to the 26th; each
    // side by itself is modest, so the area is what gets refused.
    EXPECT_THROW(Bitmap.SetSize(1 << 14, (1 << 12) + 1), EOutOfResources);
    EXPECT_EQ(Bitmap.Width(), 3);
    EXPECT_EQ(Bitmap.Height(), 2);
    // Green is the middle byte, so clGreen has the same value as a pixel and as a colour.
    EXPECT_TRUE(AllPixels(Bitmap, 0x008000));
    EXPECT_EQ(Notices, 0);
    try {
        Bitmap.SetWidth(-5);
    } catch (const Exception& Error) {
        EXPECT_NE(Error.Message().find("-5"), std::string::npos) << Error.Message();
    }
}

TEST(Bitmap, AChangeOfSizeRaisesOnChangeAndTheSameSizeDoesNot) {
    TBitmap Bitmap;
    int Notices = 0;
    TObject* Sender = nullptr;
    Bitmap.SetOnChange([&](TObject* S) {
        ++Notices;
        Sender = S;
    });
    Bitmap.SetWidth(10);
    Bitmap.SetHeight(10);
    // Setting the width already counts as a change, although the bitmap is still empty then.
    EXPECT_EQ(Notices, 2);
    EXPECT_EQ(Sender, &Bitmap);
    Bitmap.SetSize(10, 10);
    EXPECT_EQ(Notices, 2);
}

}  // namespace
}  // namespace vcl
