/*
 * Publishes the form's creation handler and board field by name, then rewrites the caption
 * whenever the board reports food eaten or a game ended.
 */
#include "ScoreForm.h"

#include "snake/vcl/PublishedTable.h"

using namespace vcl;

void TScoreForm::Publish(TPublishedTable& Table) {
    TForm::Publish(Table);
    Table.SetClassName("TScoreForm");
    Table.AddMethod("FormCreate", TNotifyEvent(this, &TScoreForm::FormCreate));
    // FBoard is null until filled through this entry, which must happen before FormCreate uses it.
    Table.AddField("Board", FBoard);
}

void TScoreForm::FormCreate(TObject*) {
    FBoard->SetOnEat(TNotifyEvent(this, &TScoreForm::BoardEat));
    FBoard->SetOnGameOver(TNotifyEvent(this, &TScoreForm::BoardGameOver));
    // The notifications just bound come only with later steps, so the opening caption, Score 0 ·
    // Game 1, is set here.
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
