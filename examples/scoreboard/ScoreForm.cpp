#include "ScoreForm.h"

using namespace vcl;

TScoreForm::TScoreForm(TComponent* AOwner) : TForm(AOwner) {
    SetBounds(200, 150, 360, 270);
    SetBorderStyle(bsSingle);
    SetBorderIcons({biSystemMenu, biMinimize});

    FBoard = new TSnake(nullptr);
    FBoard->SetParent(this);
    FBoard->SetBounds(8, 8, FBoard->Width(), FBoard->Height());
    FBoard->SetOnEat(TNotifyEvent(this, &TScoreForm::BoardEat));
    FBoard->SetOnGameOver(TNotifyEvent(this, &TScoreForm::BoardGameOver));
    SetCaption(CaptionFor(FBoard->Score(), FGame));
}

std::string TScoreForm::CaptionFor(std::int32_t Score, int Game) {
    return "Score " + std::to_string(Score) + " · Game " + std::to_string(Game);
}

void TScoreForm::BoardEat(TObject*) {
    SetCaption(CaptionFor(FBoard->Score(), FGame));
}

// The board still holds the ended game's score here; the next game starts from 0.
void TScoreForm::BoardGameOver(TObject*) {
    ++FGame;
    SetCaption(CaptionFor(0, FGame));
}
