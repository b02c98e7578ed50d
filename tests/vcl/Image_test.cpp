/*
 * Checks that an image owns one picture, hears its changes, and paints its bitmap cut to its own
 * bounds. Some tests paint straight onto a winsys::Surface and read the pixels back. The on-screen
 * test goes the whole way instead: drawing on the bitmap marks the board's window for update, and
 * ProcessMessages then repaints and presents it through the headless host.
 */
#include "snake/vcl/Image.h"

#include <gtest/gtest.h>

#include "snake/vcl/Application.h"
#include "snake/vcl/WinControl.h"
#include "snake/winsys/Surface.h"
#include "snake/winsys/WindowSystem.h"
#include "support/vcl/FreshApplication.h"

namespace vcl {
namespace {

// An image that counts the changes its picture reports.
class TCountingImage : public TImage {
public:
    using TImage::TImage;
    int Changes = 0;
    TObject* LastSender = nullptr;

protected:
    // Counts first and then calls the inherited method, so the image still reacts to the change as
    // a plain TImage would.
    void PictureChanged(TObject* Sender) override {
        ++Changes;
        LastSender = Sender;
        TImage::PictureChanged(Sender);
    }
};

TEST(Image, OwnsOnePictureAndShowsItAsItIs) {
    TImage Image(nullptr);
    ASSERT_NE(Image.Picture(), nullptr);
    EXPECT_EQ(Image.Picture(), Image.Picture());
    EXPECT_EQ(Image.Picture()->Graphic(), nullptr);
    EXPECT_FALSE(Image.Stretch());
    EXPECT_FALSE(Image.Center());
    EXPECT_FALSE(Image.Transparent());
    EXPECT_FALSE(Image.AutoSize());
}

TEST(Image, HearsEveryChangeOfItsPictureOnce) {
    TCountingImage Image(nullptr);
    TBitmap* Bitmap = Image.Picture()->Bitmap();
    Bitmap->SetWidth(320);
    Bitmap->SetHeight(200);
    // Starts the count afresh, so that notices from sizing the bitmap do not mix with those from
    // drawing.
    Image.Changes = 0;
    Bitmap->Canvas()->Rectangle(0, 0, 320, 200);
    EXPECT_EQ(Image.Changes, 1);
    // The sender is the picture, not the bitmap that was drawn on: the picture passes the notice
    // on in its own name.
    EXPECT_EQ(Image.LastSender, Image.Picture());
    Bitmap->Canvas()->FillRect(TRect{0, 0, 10, 10});
    EXPECT_EQ(Image.Changes, 2);
}

TEST(Image, IsFreedByItsOwnerAndLeavesItsParent) {
    TWinControl Board(nullptr);
    auto* Image = new TImage(&Board);
    Image->SetParent(&Board);
    EXPECT_EQ(Board.ControlCount(), 1);
    delete Image;
    EXPECT_EQ(Board.ControlCount(), 0);
    EXPECT_EQ(Board.ComponentCount(), 0);
    // One more, left to the owner to free.
    (new TImage(&Board))->SetParent(&Board);
}

TEST(Image, PaintsItsBitmapAtItsCornerWithinItsBounds) {
    TImage Image(nullptr);
    Image.SetBounds(0, 0, 3, 2);
    TBitmap* Bitmap = Image.Picture()->Bitmap();
    Bitmap->SetSize(4, 4);
    Bitmap->Canvas()->Brush()->SetColor(clRed);
    Bitmap->Canvas()->FillRect(TRect{0, 0, 4, 4});

    winsys::Surface Screen(6, 5, 0x000000);
    // The rectangle spans the whole surface, so the cut must come from the image's 3 by 2 bounds.
    // With the origin at 1, 2 the red pixels are columns 1 to 3 and rows 2 to 3, although the
    // bitmap is 4 by 4.
    Image.Paint(winsys::DeviceContext(Screen, winsys::Point{1, 2},
                                      winsys::Rect{0, 0, Screen.Width(), Screen.Height()}));
    for (std::int32_t Y = 0; Y < 5; ++Y) {
        for (std::int32_t X = 0; X < 6; ++X) {
            const bool Covered = X >= 1 && X < 4 && Y >= 2 && Y < 4;
            EXPECT_EQ(Screen.At(X, Y), Covered ? 0xFF0000u : 0u) << X << ", " << Y;
        }
    }
}

TEST(Image, IsOpaqueOnlyWhenItsPictureCoversIt) {
    class TProbe : public TImage {
    public:
        using TImage::IsOpaque;
        using TImage::TImage;
    };
    TProbe Image(nullptr);
    Image.SetBounds(0, 0, 4, 3);
    EXPECT_FALSE(Image.IsOpaque());
    // One row short of the image's height of 3, so the bottom row would show what lies behind.
    Image.Picture()->Bitmap()->SetSize(4, 2);
    EXPECT_FALSE(Image.IsOpaque());
    Image.Picture()->Bitmap()->SetSize(4, 3);
    EXPECT_TRUE(Image.IsOpaque());
}

// On screen: an image inside a windowed control inside a top-level window.
TEST(Image, AChangeOfItsPictureRepaintsItsAreaOnTheScreen) {
    winsys::HeadlessHost& Host = testing_support::ResetApplicationAndHost();
    winsys::WindowParams Params;
    Params.kind = winsys::WindowKind::TopLevel;
    Params.bounds = {0, 0, 60, 40};
    Params.visible = true;
    const winsys::HWND Top = winsys::System().CreateWindow(Params);

    TWinControl Board(nullptr);
    Board.SetParentWindow(Top);
    Board.SetBounds(5, 4, 30, 20);
    auto* Image = new TImage(&Board);
    Image->SetParent(&Board);
    Image->SetBounds(2, 1, 8, 6);
    TBitmap* Bitmap = Image->Picture()->Bitmap();
    Bitmap->SetSize(10, 10);  // larger than the image: the image cuts it off
    Board.Handle();
    // Works off the first paint, so that the update and the present counted below come from the
    // drawing alone.
    Application->ProcessMessages();
    ASSERT_FALSE(winsys::System().HasUpdate(Board.Handle()));
    const int PresentsBefore = Host.Window(Host.LastWindow()).presentCount;

    Bitmap->Canvas()->Brush()->SetColor(clRed);
    Bitmap->Canvas()->FillRect(TRect{0, 0, 10, 10});
    EXPECT_TRUE(winsys::System().HasUpdate(Board.Handle()));
    Application->ProcessMessages();
    EXPECT_FALSE(winsys::System().HasUpdate(Board.Handle()));

    const auto& Window = Host.Window(Host.LastWindow());
    EXPECT_EQ(Window.presentCount, PresentsBefore + 1);
    const winsys::Surface& Screen = Window.presented;
    for (std::int32_t Y = 0; Y < 20; ++Y) {
        for (std::int32_t X = 0; X < 30; ++X) {
            // Positions add up from the top-level window: the board at 5, 4 plus the image at 2, 1
            // puts its corner at 7, 5. Its size of 8 by 6 ends it before column 15 and row 11.
            const bool Covered = X >= 7 && X < 15 && Y >= 5 && Y < 11;
            EXPECT_EQ(Screen.At(X, Y) == 0xFF0000u, Covered) << X << ", " << Y;
        }
    }
}

TEST(Image, WithoutABitmapPaintsNothing) {
    TImage Image(nullptr);
    Image.SetBounds(0, 0, 3, 3);
    winsys::Surface Screen(3, 3, 0x123456);
    Image.Paint(winsys::DeviceContext(Screen));
    EXPECT_EQ(Screen.At(1, 1), 0x123456u);
}

}  // namespace
}  // namespace vcl
