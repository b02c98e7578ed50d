/*
 * Checks what a canvas paints on a bitmap and when it tells the bitmap's owner. The fixture holds
 * a small 6 x 5 bitmap; the drawing tests paint on it and compare it, as rows of letters, with a
 * picture written out in the test. Its OnChange handler feeds Notices and LastSender, which the
 * notice test clears before each operation. The last test uses a canvas that belongs to no bitmap.
 */
#include "snake/vcl/Canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "snake/vcl/Bitmap.h"

namespace vcl {
namespace {

// A bitmap whose OnChange counts the notices and remembers their sender.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sized before OnChange is bound, so each test starts with Notices at 0 and an all-white
        // bitmap.
        Bitmap.SetSize(6, 5);
        Bitmap.SetOnChange([this](TObject* Sender) {
            ++Notices;
            LastSender = Sender;
        });
    }

    // The bitmap as rows of characters: 'W' white, 'K' black, 'G' green, 'R' red, '?' other.
    std::vector<std::string> Rows() {
        std::vector<std::string> Result;
        for (std::int32_t Y = 0; Y < Bitmap.Height(); ++Y) {
            std::string Row;
            for (std::int32_t X = 0; X < Bitmap.Width(); ++X) {
                const TColor C = Bitmap.Canvas()->Pixels(X, Y);
                // Read back through the canvas, so the letters stand for TColor values, not for
                // surface pixels.
                Row += C == clWhite   ? 'W'
                       : C == clBlack ? 'K'
                       : C == clGreen ? 'G'
                       : C == clRed   ? 'R'
                                      : '?';
            }
            Result.push_back(Row);
        }
        return Result;
    }

    TBitmap Bitmap;
    int Notices = 0;
    TObject* LastSender = nullptr;
};

TEST_F(CanvasTest, IsMadeOnceWithItsDefaultPenAndBrush) {
    TCanvas* Canvas = Bitmap.Canvas();
    ASSERT_NE(Canvas, nullptr);
    EXPECT_EQ(Canvas->Pen()->Color(), clBlack);
    EXPECT_EQ(Canvas->Pen()->Width(), 1);
    EXPECT_EQ(Canvas->Pen()->Style(), psSolid);
    EXPECT_EQ(Canvas->Pen()->Mode(), pmCopy);
    EXPECT_EQ(Canvas->Brush()->Color(), clWhite);
    EXPECT_EQ(Canvas->Brush()->Style(), bsSolid);

    // The same canvas, pen and brush every time, as they were last set.
    Canvas->Brush()->SetColor(clGreen);
    Canvas->Pen()->SetColor(clRed);
    // Drawing in between shows that using the pen and brush doesn't put them back to their
    // defaults.
    Canvas->FillRect(TRect{0, 0, 1, 1});
    EXPECT_EQ(Bitmap.Canvas(), Canvas);
    EXPECT_EQ(Bitmap.Canvas()->Pen(), Canvas->Pen());
    EXPECT_EQ(Bitmap.Canvas()->Brush()->Color(), clGreen);
    EXPECT_EQ(Bitmap.Canvas()->Pen()->Color(), clRed);
}

TEST_F(CanvasTest, FillRectPaintsWithTheBrushUpToButNotIncludingRightAndBottom) {
    Bitmap.Canvas()->Brush()->SetColor(clGreen);
    // Left 1 and right 4 give columns 1 to 3, top 1 and bottom 3 give rows 1 and 2: six green
    // pixels.
    Bitmap.Canvas()->FillRect(TRect{1, 1, 4, 3});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"WWWWWW", "WGGGWW", "WGGGWW", "WWWWWW", "WWWWWW"}));
}

TEST_F(CanvasTest, RectangleDrawsTheRingWithThePenAndTheInsideWithTheBrush) {
    TCanvas* Canvas = Bitmap.Canvas();
    Canvas->Pen()->SetColor(clGreen);
    Canvas->Brush()->SetColor(clBlack);
    Canvas->Rectangle(0, 0, 6, 5);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"GGGGGG", "GKKKKG", "GKKKKG", "GKKKKG", "GGGGGG"}));
    Canvas->Pen()->SetColor(clRed);
    Canvas->Brush()->SetColor(clWhite);
    // Right and bottom are left out here too: the ring runs over columns 2 to 4 and rows 1 to 3,
    // which leaves (3, 2) as the only inside pixel. The pixels around it keep the first
    // rectangle's colours.
    Canvas->Rectangle(TRect{2, 1, 5, 4});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"GGGGGG", "GKRRRG", "GKRWRG", "GKRRRG", "GGGGGG"}));
}

TEST_F(CanvasTest, ClearStylesLeaveTheirPartAlone) {
    TCanvas* Canvas = Bitmap.Canvas();
    Canvas->Pen()->SetColor(clRed);
    Canvas->Pen()->SetStyle(psClear);
    Canvas->Brush()->SetColor(clBlack);
    Canvas->Rectangle(0, 0, 6, 5);
    // With the pen clear the brush doesn't spread into the ring: the outermost pixels stay white.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"WWWWWW", "WKKKKW", "WKKKKW", "WKKKKW", "WWWWWW"}));
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Rectangle(0, 0, 6, 5);
    // A clear brush must stop FillRect as well; otherwise this call would paint over the red ring
    // just drawn. The black inside is left from the first rectangle.
    Canvas->FillRect(TRect{0, 0, 6, 5});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"RRRRRR", "RKKKKR", "RKKKKR", "RKKKKR", "RRRRRR"}));
}

TEST_F(CanvasTest, SystemColoursAreResolvedWhenDrawing) {
    Bitmap.Canvas()->Brush()->SetColor(clBtnFace);
    Bitmap.Canvas()->FillRect(TRect{0, 0, 1, 1});
    EXPECT_EQ(Bitmap.Canvas()->Pixels(0, 0), ColorToRGB(clBtnFace));
    // Read from the surface as well, to show that the resolved colour is stored there and not the
    // system colour's index.
    EXPECT_EQ(Bitmap.Surface().At(0, 0), 0xF0F0F0u);
}

TEST_F(CanvasTest, PixelsOutsideReadAsNoneAndAreNotWritten) {
    TCanvas* Canvas = Bitmap.Canvas();
    // Each side is tried one step out: -1 before the first column and row, 6 and 5 just after the
    // last. The final pair takes the extremes, where computing an index without a range check
    // would overflow.
    for (auto [X, Y] : {std::pair{-1, 0}, {0, -1}, {6, 0}, {0, 5}, {INT32_MIN, INT32_MAX}}) {
        EXPECT_EQ(Canvas->Pixels(X, Y), clNone);
        Canvas->SetPixels(X, Y, clRed);
    }
    // The last pixel inside, so a bounds check that is one too strict fails here.
    Canvas->SetPixels(5, 4, clRed);
    EXPECT_EQ(Canvas->Pixels(5, 4), clRed);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW", "WWWWWR"}));
}

TEST_F(CanvasTest, EveryDrawingOperationRaisesTheBitmapsOnChangeOnce) {
    TCanvas* Canvas = Bitmap.Canvas();
    struct Operation {
        const char* Name;
        // A plain function pointer is enough because the lambdas capture nothing and get the
        // canvas as their argument.
        void (*Run)(TCanvas*);
    };
    const Operation Operations[] = {
        {"FillRect",
         [](TCanvas* C) {
             C->FillRect(TRect{0, 0, 2, 2});
         }},
        {"FillRect outside",
         [](TCanvas* C) {
             C->FillRect(TRect{50, 50, 60, 60});
         }},
        {"Rectangle", [](TCanvas* C) { C->Rectangle(0, 0, 3, 3); }},
        {"Rectangle of a TRect",
         [](TCanvas* C) {
             C->Rectangle(TRect{1, 1, 4, 4});
         }},
        {"empty Rectangle", [](TCanvas* C) { C->Rectangle(4, 4, 1, 1); }},
        {"SetPixels", [](TCanvas* C) { C->SetPixels(2, 2, clRed); }},
    };
    for (const Operation& Op : Operations) {
        SCOPED_TRACE(Op.Name);
        Notices = 0;
        LastSender = nullptr;
        Op.Run(Canvas);
        // One notice for each call, whatever it paints: the fill from 50 to 60 lies wholly outside
        // the 6 x 5 bitmap and still raises one. Rectangle draws a ring and an inside but must not
        // raise two.
        EXPECT_EQ(Notices, 1);
        EXPECT_EQ(LastSender, &Bitmap);
    }
    // Reading and setting the pen or brush changes no pixel and raises nothing.
    Notices = 0;
    Canvas->Pen()->SetColor(clGreen);
    Canvas->Brush()->SetColor(clBlack);
    (void)Canvas->Pixels(0, 0);
    EXPECT_EQ(Notices, 0);
}

TEST_F(CanvasTest, DrawingWithoutOnChangeBoundStillDraws) {
    // Replaces the fixture's handler with an empty one, which drawing must not try to call.
    Bitmap.SetOnChange({});
    Bitmap.Canvas()->Brush()->SetColor(clBlack);
    Bitmap.Canvas()->FillRect(TRect{0, 0, 6, 5});
    EXPECT_EQ(Bitmap.Canvas()->Pixels(5, 4), clBlack);
}

TEST(Canvas, WithoutAHandleDrawsNothingAndFailsNot) {
    TCanvas Canvas;
    int Notices = 0;
    Canvas.SetOnChange([&Notices](TObject*) { ++Notices; });
    // The width of this rectangle, INT32_MAX - INT32_MIN, is 4,294,967,295 and doesn't fit a
    // signed 32-bit number.
    Canvas.FillRect(TRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
    Canvas.Rectangle(0, 0, 10, 10);
    EXPECT_EQ(Canvas.Pixels(0, 0), clNone);
    // One notice each from FillRect and Rectangle, even with nothing to draw on; reading a pixel
    // adds none.
    EXPECT_EQ(Notices, 2);
}

}  // namespace
}  // namespace vcl
