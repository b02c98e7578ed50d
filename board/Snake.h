#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "snake/vcl/Image.h"
#include "snake/vcl/NotifyEvent.h"
#include "snake/vcl/Timer.h"
#include "snake/vcl/Types.h"
#include "snake/vcl/WinControl.h"
#include "snake/winsys/Export.h"

enum TSnakeDirection : std::uint8_t {
    sdUp = 0,     // row - 1
    sdRight = 1,  // column + 1
    sdDown = 2,   // row + 1
    sdLeft = 3,   // column - 1
};

// The game board: a field of FieldColumns x FieldRows cells with a three-cell snake that moves
// one cell a step, one food cell, and a score. A head that leaves the field starts a new game
// at once; the head is never tested against the snake's own cells.
//
// A program places the board on a form, in code (SetParent) or in the form's description
// (`object Board: TSnake`, with Left, Top, TabOrder and Speed), binds OnEat and OnGameOver to
// hear of the game, and leaves the rest to the board: its timer steps and draws it, the arrow
// keys released while it has the keyboard steer it. Without a host for the real screen nothing
// ticks, and the program steps it itself (Step, or TimerTick for a step and a drawing).
//
// Published, so also read and written by name through PublishedTable(): Speed, and Score, which
// is read-only; besides them Left, Top, Width, Height, Visible, Enabled, TabStop and TabOrder.
// The notifications are not published.
class SNAKE_EXPORT TSnake : public vcl::TWinControl {
public:
    static constexpr std::int32_t FieldColumns = 32;  // cells across, columns 0 to 31
    static constexpr std::int32_t FieldRows = 20;     // cells down, rows 0 to 19
    static constexpr std::int32_t CellSize = 10;      // pixels
    static constexpr std::int32_t NoFood = -1;        // a food column of NoFood means no food

    // A board 320 x 200 pixels with its picture and its timer, stepping every 400 ms from now
    // on, in the start position. With an owner, the owner frees it; otherwise its parent does,
    // or whoever made it.
    explicit TSnake(vcl::TComponent* AOwner);
    // Stops the timer, then frees the picture.
    ~TSnake() override;

    // The timer's interval in milliseconds, its 32 bits passed through unchanged; 0 stops the
    // game until another value is written.
    std::int32_t Speed() const;
    void SetSpeed(std::int32_t Value);

    // The timer's handler: one step, then one drawing, then one change notice for the picture.
    void TimerTick(vcl::TObject* Sender);

    // Only 320 x 200: the board keeps its size.
    bool CanResize(std::int32_t& NewWidth, std::int32_t& NewHeight) override;

    // One game step: place food if there is none, move the head, start a new game if the head
    // left the field, score if it reached the food.
    virtual void Step();
    // Renders the state into the picture's bitmap: a black field in a green one-pixel frame,
    // a green square for every cell of the snake and one for the food.
    virtual void Draw();

    // Puts the game back to its start position; the generator goes on where it was.
    void NewGame();
    // Whether one of the snake's cells is `Cell`.
    bool IsOnSnake(vcl::TPoint Cell) const;

    // The food eaten in the game in progress.
    std::int32_t Score() const { return FScore; }
    // The snake's three cells, tail first; after a turn back, two of them are one cell.
    std::span<const vcl::TPoint> Body() const;
    // The food's cell; (NoFood, NoFood) until a step places it.
    vcl::TPoint Food() const { return FFood; }
    // The direction the next step moves the head in; a new game heads right.
    TSnakeDirection Direction() const { return FDirection; }
    void SetDirection(TSnakeDirection Value) { FDirection = Value; }

    // Called with the board as sender when the head leaves the field, before the new game.
    const vcl::TNotifyEvent& OnGameOver() const { return FOnGameOver; }
    void SetOnGameOver(vcl::TNotifyEvent Value) { FOnGameOver = Value; }
    // Called with the board as sender after the food was eaten and the score raised.
    const vcl::TNotifyEvent& OnEat() const { return FOnEat; }
    void SetOnEat(vcl::TNotifyEvent Value) { FOnEat = Value; }

protected:
    vcl::TNotifyEvent FOnGameOver;
    vcl::TNotifyEvent FOnEat;
    std::int32_t FScore = 0;
    // The picture control the board draws into; the board owns it and is its parent.
    vcl::TImage* FImage = nullptr;
    // Entry 0 is the tail, entry FLength - 1 the head; entries from FLength on are unused.
    std::array<vcl::TPoint, 256> FBody{};
    std::int32_t FLength = 0;
    TSnakeDirection FDirection = sdUp;
    vcl::TTimer* FTimer = nullptr;
    vcl::TPoint FFood;

    // A released arrow key sets the direction of the next step; other keys change nothing.
    void KeyUp(vcl::Word& Key, vcl::TShiftState Shift) override;
    // Speed and Score, besides what a windowed control publishes.
    void Publish(vcl::TPublishedTable& Table) override;

private:
    void PlaceFood();
    static bool IsInsideField(vcl::TPoint Cell);
};
