/*
 * Checks that a picture makes its bitmap on first request, keeps it, and passes the bitmap's
 * changes on through its own OnChange. The picture listens through the bitmap's OnChange, so
 * whoever replaces that handler cuts the picture off until it is put back.
 */
#include "snake/vcl/Picture.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

// A picture whose own OnChange records what it passed on.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Picture.SetOnChange([this](TObject* Sender) {
            ++Notices;
            LastSender = Sender;
        });
    }

    TPicture Picture;
    int Notices = 0;
    TObject* LastSender = nullptr;
};

TEST_F(PictureTest, MakesItsBitmapOnTheFirstRequestOnly) {
    EXPECT_EQ(Picture.Graphic(), nullptr);
    EXPECT_EQ(Picture.Width(), 0);
    TBitmap* Bitmap = Picture.Bitmap();
    ASSERT_NE(Bitmap, nullptr);
    EXPECT_TRUE(Bitmap->Empty());
    EXPECT_EQ(Picture.Bitmap(), Bitmap);
    EXPECT_EQ(Picture.Graphic(), Bitmap);
    EXPECT_TRUE(static_cast<bool>(Bitmap->OnChange()));
    EXPECT_EQ(Notices, 0);
}

TEST_F(PictureTest, PassesEachChangeOfItsBitmapOnOnce) {
    TBitmap* Bitmap = Picture.Bitmap();
    Bitmap->SetWidth(320);
    Bitmap->SetHeight(200);
    EXPECT_EQ(Picture.Width(), 320);
    EXPECT_EQ(Picture.Height(), 200);
    Notices = 0;
    Bitmap->Canvas()->Rectangle(0, 0, 320, 200);
    Bitmap->Canvas()->FillRect(TRect{0, 0, 10, 10});
    EXPECT_EQ(Notices, 2);
    EXPECT_EQ(LastSender, &Picture);
}

TEST_F(PictureTest, HearsOnceWhenTheBitmapsNoticeIsHeldBackAndSentAfterwards) {
    TBitmap* Bitmap = Picture.Bitmap();
    Bitmap->SetSize(20, 10);
    Notices = 0;
    // Keeps the picture's handler while the bitmap has none, so the five fills go unheard. Putting
    // it back sends nothing by itself; the one notice comes from calling Saved by hand.
    const TNotifyEvent Saved = Bitmap->OnChange();
    Bitmap->SetOnChange({});
    for (int I = 0; I < 5; ++I) {
        Bitmap->Canvas()->FillRect(TRect{I, 0, I + 1, 1});
    }
    EXPECT_EQ(Notices, 0);
    Bitmap->SetOnChange(Saved);
    Saved(Bitmap);
    EXPECT_EQ(Notices, 1);
    EXPECT_EQ(LastSender, &Picture);
}

// Uses a picture of its own, since the fixture would bind OnChange. The fill must still reach the
// pixels.
TEST(Picture, WithoutOnChangeBoundDrawsQuietly) {
    TPicture Picture;
    Picture.Bitmap()->SetSize(2, 2);
    Picture.Bitmap()->Canvas()->Brush()->SetColor(clBlack);
    Picture.Bitmap()->Canvas()->FillRect(TRect{0, 0, 2, 2});
    EXPECT_EQ(Picture.Bitmap()->Canvas()->Pixels(1, 1), clBlack);
}

}  // namespace
}  // namespace vcl
