// A program that uses the installed board as any other program would, with no screen: it makes
// a board, binds both notifications, plays one game to its end and checks the score, the food,
// the cells and the picture on the way. Exits 0 when everything held; otherwise names the first
// thing that did not and exits 1.

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "snake/board/Snake.h"
#include "snake/vcl/Image.h"

using namespace vcl;

namespace {

void Expect(bool Held, const std::string& What) {
    if (!Held) {
        std::fprintf(stderr, "board-game: %s\n", What.c_str());
        std::exit(1);
    }
}

std::string Describe(TPoint Cell) {
    return "(" + std::to_string(Cell.X) + ", " + std::to_string(Cell.Y) + ")";
}

void ExpectBody(const TSnake& Board, std::initializer_list<TPoint> Cells, const std::string& When) {
    const std::vector<TPoint> Expected(Cells);
    const std::vector<TPoint> Actual(Board.Body().begin(), Board.Body().end());
    std::string Shown;
    for (TPoint Cell : Actual) {
        Shown += Describe(Cell);
    }
    Expect(Actual == Expected, When + ": the snake lies at " + Shown);
}

void ExpectFood(const TSnake& Board, TPoint Food, const std::string& When) {
    Expect(Board.Food() == Food, When + ": the food lies at " + Describe(Board.Food()));
}

// What the board's picture shows in the middle of a cell.
TColor CellColour(TSnake& Board, TPoint Cell) {
    // The board draws into the one control it holds: its picture.
    auto* Image = dynamic_cast<TImage*>(Board.Controls(0));
    Expect(Image != nullptr, "the board holds no picture");
    const std::int32_t Middle = TSnake::CellSize / 2;
    return Image->Picture()->Bitmap()->Canvas()->Pixels(Cell.X * TSnake::CellSize + Middle,
                                                        Cell.Y * TSnake::CellSize + Middle);
}

// Whoever listens to the board: here, a plain object whose methods the notifications call.
struct Listener {
    TSnake* Board = nullptr;
    int Eaten = 0;
    int GamesOver = 0;
    std::int32_t ScoreAtEat = -1;
    std::int32_t ScoreAtGameOver = -1;

    void BoardEat(TObject* Sender) {
        Expect(Sender == Board, "OnEat came from something other than the board");
        ++Eaten;
        ScoreAtEat = Board->Score();
    }
    void BoardGameOver(TObject* Sender) {
        Expect(Sender == Board, "OnGameOver came from something other than the board");
        ++GamesOver;
        ScoreAtGameOver = Board->Score();
    }
};

}  // namespace

int main() {
    // No host is installed: the board lives on the window system's headless fallback.
    auto* Board = new TSnake(nullptr);
    Listener Heard{Board};
    Board->SetOnEat(TNotifyEvent(&Heard, &Listener::BoardEat));
    Board->SetOnGameOver(TNotifyEvent(&Heard, &Listener::BoardGameOver));

    ExpectBody(*Board, {{10, 10}, {11, 10}, {12, 10}}, "a new board");
    ExpectFood(*Board, {TSnake::NoFood, TSnake::NoFood}, "a new board");
    Expect(Board->Score() == 0, "a new board has a score");

    // Up to the top row, then left along it to the first food, which lies at (0, 0) in every
    // run; the step after that leaves the field.
    Board->SetDirection(sdUp);
    int Steps = 0;
    auto Tick = [&] {
        Board->TimerTick(nullptr);  // what the board's timer does: one step, then a drawing
        ++Steps;
    };
    Tick();
    ExpectFood(*Board, {0, 0}, "after the first step");
    ExpectBody(*Board, {{11, 10}, {12, 10}, {12, 9}}, "after the first step");
    Expect(CellColour(*Board, {12, 9}) == clGreen, "the head is not drawn green");
    Expect(CellColour(*Board, {0, 0}) == clGreen, "the food is not drawn green");
    Expect(CellColour(*Board, {13, 10}) == clBlack, "the field is not drawn black");

    while (Steps < 10) {
        Tick();
    }
    Board->SetDirection(sdLeft);
    while (Steps < 22) {
        Tick();
    }
    Expect(Heard.Eaten == 1, "OnEat came " + std::to_string(Heard.Eaten) + " times, not once");
    Expect(Heard.ScoreAtEat == 1, "OnEat saw the score " + std::to_string(Heard.ScoreAtEat));
    Expect(Board->Score() == 1, "eating did not score");
    ExpectFood(*Board, {TSnake::NoFood, TSnake::NoFood}, "after eating");
    ExpectBody(*Board, {{2, 0}, {1, 0}, {0, 0}}, "after eating");
    Expect(Heard.GamesOver == 0, "OnGameOver came before the head left the field");

    Tick();
    Expect(Heard.GamesOver == 1, "leaving the field did not end the game once");
    Expect(Heard.ScoreAtGameOver == 1, "OnGameOver did not see the ended game's score");
    Expect(Board->Score() == 0, "the new game did not start at 0");
    ExpectBody(*Board, {{10, 10}, {11, 10}, {12, 10}}, "in the new game");
    ExpectFood(*Board, {TSnake::NoFood, TSnake::NoFood}, "in the new game");
    Expect(Board->Direction() == sdRight, "the new game does not head right");

    delete Board;
    std::puts("board-game: one game played, eaten and ended as the rules say");
    return 0;
}
