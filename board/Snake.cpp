#include "snake/board/Snake.h"

#include <algorithm>
#include <limits>

#include "snake/board/RandomBelow.h"
#include "snake/vcl/Bitmap.h"
#include "snake/vcl/Canvas.h"
#include "snake/vcl/Color.h"
#include "snake/vcl/PublishedTable.h"

using namespace vcl;

namespace {

// The pixels of a cell: right and bottom lie outside it.
TRect CellRect(TPoint Cell) {
    // Cells far outside the field (which the rules never store) must not overflow; clamped,
    // they still lie outside the picture.
    const auto Edge = [](std::int32_t Index) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            std::int64_t{Index} * TSnake::CellSize, std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max() - TSnake::CellSize));
    };
    TRect Rect;
    SetRect(Rect, Edge(Cell.X), Edge(Cell.Y), Edge(Cell.X) + TSnake::CellSize,
            Edge(Cell.Y) + TSnake::CellSize);
    return Rect;
}

}  // namespace

TSnake::TSnake(TComponent* AOwner) : TWinControl(AOwner) {
    SetWidth(FieldColumns * CellSize);
    SetHeight(FieldRows * CellSize);
    SetTabStop(true);

    FImage = new TImage(this);
    FImage->SetWidth(FieldColumns * CellSize);
    FImage->SetHeight(FieldRows * CellSize);
    FImage->SetTop(0);
    FImage->SetLeft(0);
    // The first request makes the bitmap; it turns white once both sizes are set.
    FImage->Picture()->Bitmap()->SetWidth(FieldColumns * CellSize);
    FImage->Picture()->Bitmap()->SetHeight(FieldRows * CellSize);
    FImage->SetParent(this);

    FTimer = new TTimer(this);
    FTimer->SetOnTimer(TNotifyEvent(this, &TSnake::TimerTick));
    FTimer->SetInterval(400);

    FOnGameOver = {};
    FOnEat = {};
    NewGame();
}

TSnake::~TSnake() {
    // The timer goes first, so that no tick can reach a board without a picture.
    delete FTimer;
    FTimer = nullptr;
    delete FImage;
    FImage = nullptr;
}

void TSnake::NewGame() {
    // A board hosted by a form designer shows itself once and never steps.
    if (ComponentState().Contains(csDesigning)) {
        FTimer->SetEnabled(false);
        Draw();
    }
    FLength = 3;
    FBody[0] = {10, 10};
    FBody[1] = {11, 10};
    FBody[2] = {12, 10};
    FDirection = sdRight;
    FFood = {NoFood, NoFood};
    FScore = 0;
}

bool TSnake::IsOnSnake(TPoint Cell) const {
    bool Result = false;
    for (std::int32_t I = 0; I < FLength; ++I) {
        if (FBody[static_cast<std::size_t>(I)] == Cell) {
            Result = true;
        }
    }
    return Result;
}

std::span<const TPoint> TSnake::Body() const {
    return std::span<const TPoint>(FBody).first(
        static_cast<std::size_t>(FLength > 0 ? FLength : 0));
}

void TSnake::PlaceFood() {
    // A candidate under the snake is discarded whole, column and row.
    do {
        FFood.X = RandomBelow(FieldColumns);
        FFood.Y = RandomBelow(FieldRows);
    } while (IsOnSnake(FFood));
}

bool TSnake::IsInsideField(TPoint Cell) {
    return Cell.X >= 0 && Cell.X < FieldColumns && Cell.Y >= 0 && Cell.Y < FieldRows;
}

void TSnake::Step() {
    if (FFood.X == NoFood) {
        PlaceFood();
    }

    TPoint Head = FBody[static_cast<std::size_t>(FLength - 1)];
    switch (FDirection) {
        case sdUp:
            --Head.Y;
            break;
        case sdRight:
            ++Head.X;
            break;
        case sdDown:
            ++Head.Y;
            break;
        case sdLeft:
            --Head.X;
            break;
    }

    if (!IsInsideField(Head)) {
        // The notification still sees the ended game.
        FOnGameOver(this);
        NewGame();
        return;
    }

    for (std::int32_t I = 1; I < FLength; ++I) {
        FBody[static_cast<std::size_t>(I - 1)] = FBody[static_cast<std::size_t>(I)];
    }
    FBody[static_cast<std::size_t>(FLength - 1)] = Head;

    if (IsOnSnake(FFood)) {
        FFood = {NoFood, NoFood};
        ++FScore;
        FOnEat(this);
    }
}

void TSnake::Draw() {
    TCanvas* Canvas = FImage->Picture()->Bitmap()->Canvas();
    Canvas->Brush()->SetColor(clBlack);
    Canvas->Pen()->SetColor(clGreen);
    // The frame covers every pixel, so nothing of the previous picture survives.
    Canvas->Rectangle(ClientRect());

    Canvas->Brush()->SetColor(clGreen);
    const std::int32_t Used =
        std::min<std::int32_t>(FLength, static_cast<std::int32_t>(FBody.size()));
    for (std::int32_t I = 0; I < Used; ++I) {
        Canvas->FillRect(CellRect(FBody[static_cast<std::size_t>(I)]));
    }
    if (FFood.X != NoFood) {
        Canvas->FillRect(CellRect(FFood));
    }
}

std::int32_t TSnake::Speed() const {
    return static_cast<std::int32_t>(FTimer->Interval());
}

void TSnake::SetSpeed(std::int32_t Value) {
    FTimer->SetInterval(static_cast<std::uint32_t>(Value));
}

void TSnake::Publish(TPublishedTable& Table) {
    TWinControl::Publish(Table);
    Table.SetClassName("TSnake");
    Table.AddInteger(
        "Speed", [this] { return Speed(); }, [this](std::int32_t Value) { SetSpeed(Value); });
    Table.AddInteger(
        "Score", [this] { return Score(); }, nullptr);
}

void TSnake::TimerTick(TObject*) {
    Step();
    TBitmap* Bitmap = FImage->Picture()->Bitmap();
    const TNotifyEvent SavedOnChange = Bitmap->OnChange();
    Bitmap->SetOnChange({});
    // The picture's change handling is put back whatever Draw does; an error still goes on to
    // the timer's error report.
    try {
        Draw();
    } catch (...) {
        Bitmap->SetOnChange(SavedOnChange);
        throw;
    }
    Bitmap->SetOnChange(SavedOnChange);
    SavedOnChange(Bitmap);
}

void TSnake::KeyUp(Word& Key, TShiftState Shift) {
    TWinControl::KeyUp(Key, Shift);
    switch (Key) {
        case VK_LEFT:
            FDirection = sdLeft;
            break;
        case VK_UP:
            FDirection = sdUp;
            break;
        case VK_RIGHT:
            FDirection = sdRight;
            break;
        case VK_DOWN:
            FDirection = sdDown;
            break;
        default:
            break;
    }
}

bool TSnake::CanResize(std::int32_t& NewWidth, std::int32_t& NewHeight) {
    return NewWidth == FieldColumns * CellSize && NewHeight == FieldRows * CellSize;
}
