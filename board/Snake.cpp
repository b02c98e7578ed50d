#include "board/Snake.h"

#include "board/RandomBelow.h"

using namespace vcl;

TSnake::TSnake(TComponent* AOwner) : TWinControl(AOwner) {
    FOnGameOver = {};
    FOnEat = {};
    NewGame();
}

TSnake::~TSnake() = default;

void TSnake::NewGame() {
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
