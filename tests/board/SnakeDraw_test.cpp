/*
 * Checks what Draw paints, pixel by pixel, on a board without a window. TTestSnake lets a test set
 * the body, its length and the food directly, and Actual copies the bitmap for comparison with a
 * picture built by Expected from the cells that should show. Further tests cover the number of
 * change notices, the colours left on the canvas, allocations, and the image control that holds
 * the bitmap. FreshProcessTest resets the process state, on which the place of the first food
 * depends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "snake/board/Snake.h"
#include "snake/vcl/Bitmap.h"
#include "snake/vcl/Canvas.h"
#include "snake/vcl/Color.h"
#include "snake/vcl/Image.h"
#include "support/AllocationCounter.h"
#include "support/board/BoardPicture.h"
#include "support/board/ProcessState.h"

using vcl::TBitmap;
using vcl::TObject;
using vcl::TPoint;

namespace {

using namespace testing_support;

// Cell numbers at both ends of the type: multiplied by the cell size of 10 before a range check,
// they would overflow.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A board whose state a test sets at will, and which shows its bitmap.
class TTestSnake : public TSnake {
public:
    TTestSnake() : TSnake(nullptr) {}

    TBitmap* Bitmap() { return FImage->Picture()->Bitmap(); }
    // Overwrites the body from its tail on and sets the length to match. The cells must fit into
    // FBody, as nothing here checks it; an empty list only sets the length to 0.
    void SetCells(const std::vector<TPoint>& Cells) {
        for (std::size_t I = 0; I < Cells.size(); ++I) {
            FBody[I] = Cells[I];
        }
        FLength = static_cast<std::int32_t>(Cells.size());
    }
    // Changes the length alone, so a new board keeps its three start cells in FBody and a length
    // of 3 shows them.
    void SetLength(std::int32_t Value) { FLength = Value; }
    void SetFood(TPoint Value) { FFood = Value; }
};

using SnakeDraw = FreshProcessTest;
using SnakeImage = FreshProcessTest;

// Returns a copy, so a picture taken before a second Draw can be compared with the one after it.
Picture Actual(TBitmap& Bitmap) {
    const auto Pixels = Bitmap.Surface().Pixels();
    return Picture(Pixels.begin(), Pixels.end());
}

TEST_F(SnakeDraw, TheBitmapIsWhiteBeforeTheFirstDraw) {
    TTestSnake Board;
    TBitmap* Bitmap = Board.Bitmap();
    EXPECT_EQ(Bitmap->Width(), kWidth);
    EXPECT_EQ(Bitmap->Height(), kHeight);
    EXPECT_EQ(Actual(*Bitmap), Picture(static_cast<std::size_t>(kWidth * kHeight), kWhite));
}

TEST_F(SnakeDraw, TheFirstDrawOfAFreshRunShowsTheStateAfterTheFirstStep) {
    TTestSnake Board;
    // The step moves the start cells one column to the right and places the first food.
    Board.Step();
    // This test runs in a process of its own, so the generator starts from its first number.
    ASSERT_EQ(Board.Food(), (TPoint{0, 0}));
    Board.Draw();
    EXPECT_TRUE(
        SamePicture(Actual(*Board.Bitmap()), Expected({{11, 10}, {12, 10}, {13, 10}, {0, 0}})));
    // Spelled out: the snake covers columns 110 to 139 of rows 100 to 109, the food columns 0
    // to 9 of rows 0 to 9.
    vcl::TCanvas* Canvas = Board.Bitmap()->Canvas();
    EXPECT_EQ(Canvas->Pixels(110, 100), vcl::clGreen);
    EXPECT_EQ(Canvas->Pixels(139, 109), vcl::clGreen);
    // Cells are 10 pixels wide and high: column 140 is the first to the right of the snake, and
    // row 110 in the next check is the first below it.
    EXPECT_EQ(Canvas->Pixels(140, 105), vcl::clBlack);
    EXPECT_EQ(Canvas->Pixels(125, 110), vcl::clBlack);
    EXPECT_EQ(Canvas->Pixels(9, 9), vcl::clGreen);
    EXPECT_EQ(Canvas->Pixels(10, 5), vcl::clBlack);
}

// Each case sets a state, draws it and compares every pixel with the expected picture.
struct DrawCase {
    const char* Name;
    std::vector<TPoint> Cells;
    TPoint Food;
    std::vector<TPoint> Drawn;  // the cells that must show, food included
};

void PrintTo(const DrawCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// FreshProcessTest is already a GoogleTest fixture, so only the parameter interface is added to
// it; TestWithParam would bring in a second Test base.
class SnakeDrawStates : public FreshProcessTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(SnakeDrawStates, DrawsExactlyTheExpectedPicture) {
    const DrawCase& Case = GetParam();
    TTestSnake Board;
    Board.SetCells(Case.Cells);
    Board.SetFood(Case.Food);
    Board.Draw();
    EXPECT_TRUE(SamePicture(Actual(*Board.Bitmap()), Expected(Case.Drawn)));
}

// The start position from tail to head: the head is the last cell.
const std::vector<TPoint> Start = {{10, 10}, {11, 10}, {12, 10}};

// A food column of -1 means no food whatever its row, which rows -1, 5 and 0 show. The field's
// corners use the highest valid cell, (31, 19), while (32, 5) and (0, 20) lie just one cell
// outside and must leave the frame and background untouched.
INSTANTIATE_TEST_SUITE_P(
    States, SnakeDrawStates,
    ::testing::Values(
        DrawCase{"StartWithoutFood", Start, {-1, -1}, Start},
        DrawCase{"NoFoodWhateverTheRow", Start, {-1, 5}, Start},
        DrawCase{"NoFoodWithRowZero", Start, {-1, 0}, Start},
        DrawCase{"CellsInTheFieldsCorners",
                 {{0, 0}, {31, 0}, {0, 19}},
                 {31, 19},
                 {{0, 0}, {31, 0}, {0, 19}, {31, 19}}},
        DrawCase{"NoCellsOnlyFrameAndFood", {}, {5, 6}, {{5, 6}}},
        DrawCase{
            "CellOnItselfTwice", {{11, 10}, {12, 10}, {11, 10}}, {-1, -1}, {{11, 10}, {12, 10}}},
        DrawCase{"CellsOutsideTheFieldPaintNothing",
                 {{-1, 0}, {32, 5}, {0, 20}, {-1, -1}, {100, 100}, {kMin, kMin}, {kMax, kMax}},
                 {kMax, kMin},
                 {}}),
    [](const ::testing::TestParamInfo<DrawCase>& Info) { return std::string(Info.param.Name); });

TEST_F(SnakeDraw, FrameCornersAndMidpointsAreGreenAndItsInsideBlack) {
    TTestSnake Board;
    Board.Draw();
    vcl::TCanvas* Canvas = Board.Bitmap()->Canvas();
    // The first pair names its type so that the list's type can be deduced; the others follow it.
    for (auto [X, Y] : {std::pair{0, 0}, {319, 0}, {0, 199}, {319, 199}, {160, 0}, {0, 100}}) {
        EXPECT_EQ(Canvas->Pixels(X, Y), vcl::clGreen) << X << ", " << Y;
    }
    // The frame is one pixel wide, so the pixels diagonally inside two corners are already
    // background.
    EXPECT_EQ(Canvas->Pixels(1, 1), vcl::clBlack);
    EXPECT_EQ(Canvas->Pixels(318, 198), vcl::clBlack);
}

TEST_F(SnakeDraw, PixelTenTenBelongsToCellOneOne) {
    TTestSnake Board;
    Board.SetCells({{0, 0}});
    Board.SetFood({-1, -1});
    Board.Draw();
    vcl::TCanvas* Canvas = Board.Bitmap()->Canvas();
    // Cell (0, 0) covers pixels 0 to 9 in both directions, so (9, 9) is its last pixel and (10,
    // 10) the first of cell (1, 1).
    EXPECT_EQ(Canvas->Pixels(9, 9), vcl::clGreen);
    EXPECT_EQ(Canvas->Pixels(10, 10), vcl::clBlack);
    EXPECT_EQ(Canvas->Pixels(10, 5), vcl::clBlack);
    EXPECT_EQ(Canvas->Pixels(5, 10), vcl::clBlack);

    Board.SetCells({{1, 1}});
    Board.Draw();
    EXPECT_EQ(Canvas->Pixels(10, 10), vcl::clGreen);
    // Black again although the earlier drawing left it green: Draw repaints the whole field and
    // not just what was added.
    EXPECT_EQ(Canvas->Pixels(9, 9), vcl::clBlack);
}

TEST_F(SnakeDraw, LengthZeroOrLessDrawsNoCell) {
    for (std::int32_t Length : {0, -1, kMin}) {
        TTestSnake Board;
        Board.SetFood({3, 4});
        // Set on its own, so FBody still holds the start cells and only the length keeps them from
        // showing.
        Board.SetLength(Length);
        Board.Draw();
        EXPECT_TRUE(SamePicture(Actual(*Board.Bitmap()), Expected({{3, 4}}))) << Length;
    }
}

TEST_F(SnakeDraw, TwoDrawsWithoutAChangeLeaveTheSamePicture) {
    TTestSnake Board;
    Board.Step();
    Board.Draw();
    // Taken before the canvas colours are changed below.
    const Picture First = Actual(*Board.Bitmap());
    // Whatever the canvas was left with, the next Draw sets its own colours.
    Board.Bitmap()->Canvas()->Pen()->SetColor(vcl::clRed);
    Board.Bitmap()->Canvas()->Brush()->SetColor(vcl::clWhite);
    Board.Draw();
    EXPECT_EQ(Actual(*Board.Bitmap()), First);
}

TEST_F(SnakeDraw, EachDrawingOperationRaisesOneChangeNotice) {
    struct Case {
        const char* Name;
        std::int32_t Length;
        TPoint Food;
        int Notices;
    };
    // One notice comes from the field with its frame, one from each cell and one from the food:
    // three cells with food give 1 + 3 + 1 = 5, and an empty board without food still gives 1.
    const Case Cases[] = {
        {"three cells and food", 3, {0, 0}, 5},
        {"three cells, no food", 3, {-1, 7}, 4},
        {"no cells, food", 0, {1, 1}, 2},
        {"no cells, no food", 0, {-1, -1}, 1},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TTestSnake Board;
        Board.SetLength(C.Length);
        Board.SetFood(C.Food);
        int Notices = 0;
        TObject* Sender = nullptr;
        // Set after construction, so only notices from the Draw below are counted. It replaces the
        // handler that the picture had bound.
        Board.Bitmap()->SetOnChange([&Notices, &Sender](TObject* S) {
            ++Notices;
            Sender = S;
        });
        Board.Draw();
        EXPECT_EQ(Notices, C.Notices);
        EXPECT_EQ(Sender, Board.Bitmap());
    }
}

TEST_F(SnakeDraw, LeavesTheCanvasWithAGreenBrushAndChangesNothingElse) {
    TTestSnake Board;
    Board.Step();
    // The body and food are copied here, because comparing the board with itself after drawing
    // would prove nothing.
    const std::vector<TPoint> Cells(Board.Body().begin(), Board.Body().end());
    const TPoint Food = Board.Food();
    Board.Draw();
    vcl::TCanvas* Canvas = Board.Bitmap()->Canvas();
    EXPECT_EQ(Canvas->Brush()->Color(), vcl::clGreen);
    EXPECT_EQ(Canvas->Pen()->Color(), vcl::clGreen);
    EXPECT_EQ(Canvas->Pen()->Width(), 1);
    EXPECT_EQ(Canvas->Pen()->Style(), vcl::psSolid);
    EXPECT_EQ(Canvas->Pen()->Mode(), vcl::pmCopy);
    EXPECT_EQ(Canvas->Brush()->Style(), vcl::bsSolid);
    // The same canvas every time; the game and the picture's size stay as they were.
    Board.Draw();
    EXPECT_EQ(Board.Bitmap()->Canvas(), Canvas);
    EXPECT_EQ(std::vector<TPoint>(Board.Body().begin(), Board.Body().end()), Cells);
    EXPECT_EQ(Board.Food(), Food);
    EXPECT_EQ(Board.Bitmap()->Width(), kWidth);
    EXPECT_EQ(Board.Bitmap()->Height(), kHeight);
}

TEST_F(SnakeDraw, AllocatesNothingAfterTheFirstDraw) {
    TTestSnake Board;
    Board.Step();
    Board.Draw();
    // Counting starts after one step and one drawing, so anything made on first use is left out.
    // The 100 steps run past the right edge, so starting a new game is covered too.
    testing_support::AllocationCounter Counter;
    for (int I = 0; I < 100; ++I) {
        Board.Step();
        Board.Draw();
    }
    EXPECT_EQ(Counter.Count(), 0u);
}

TEST_F(SnakeImage, CoversTheBoardAndBelongsToIt) {
    TTestSnake Board;
    EXPECT_EQ(Board.Width(), kWidth);
    EXPECT_EQ(Board.Height(), kHeight);
    ASSERT_EQ(Board.ControlCount(), 1);
    auto* Image = dynamic_cast<vcl::TImage*>(Board.Controls(0));
    ASSERT_NE(Image, nullptr);
    // Owner and parent are separate links: the image must be in the board's component list, which
    // frees it, as well as among its controls, which show it. The search does not rely on its
    // place in the list.
    bool Owned = false;
    for (int I = 0; I < Board.ComponentCount(); ++I) {
        Owned = Owned || Board.Components(I) == Image;
    }
    EXPECT_TRUE(Owned);
    EXPECT_EQ(Image->Parent(), &Board);
    EXPECT_EQ(Image->Owner(), &Board);
    EXPECT_EQ(Image->BoundsRect(), (vcl::TRect{0, 0, kWidth, kHeight}));
    EXPECT_FALSE(Image->Stretch());
    EXPECT_FALSE(Image->Center());
    EXPECT_FALSE(Image->Transparent());
    EXPECT_FALSE(Image->AutoSize());
    EXPECT_EQ(Image->Picture()->Bitmap(), Board.Bitmap());
    // A bound handler is how the picture learns that its bitmap has changed.
    EXPECT_TRUE(static_cast<bool>(Board.Bitmap()->OnChange()));
}

}  // namespace
