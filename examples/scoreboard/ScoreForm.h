#pragma once

#include <cstdint>
#include <string>

#include "snake/board/Snake.h"
#include "snake/vcl/Form.h"

// The scoreboard's window: one game board, with the score of the game in progress and the
// number of that game in the caption, "Score 3 · Game 2". Its description, ScoreForm.dfm, places
// the board; FormCreate binds the board's notifications, which are not published, to keep the
// caption up to date.
class TScoreForm : public vcl::TForm {
public:
    using TForm::TForm;

    // The board of the description.
    TSnake* Board() const { return FBoard; }
    // The game in progress, counted from 1.
    int Game() const { return FGame; }

    static std::string CaptionFor(std::int32_t Score, int Game);

    // The creation handler, bound by name from the description.
    void FormCreate(vcl::TObject* Sender);

protected:
    void Publish(vcl::TPublishedTable& Table) override;

private:
    void BoardEat(vcl::TObject* Sender);
    void BoardGameOver(vcl::TObject* Sender);

    TSnake* FBoard = nullptr;  // the description's Board, freed by the form, its parent
    int FGame = 1;
};
