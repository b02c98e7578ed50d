#include "snake/app/Unit1.h"

#include "snake/board/Snake.h"
#include "snake/vcl/PublishedTable.h"

using namespace vcl;

TForm1* Form1 = nullptr;

void TForm1::Publish(TPublishedTable& Table) {
    TForm::Publish(Table);
    Table.SetClassName("TForm1");
    Table.AddMethod("FormCreate", TNotifyEvent(this, &TForm1::FormCreate));
}

void TForm1::FormCreate(TObject*) {
    // The board is held by no field: its parent, this window, frees it.
    TSnake* Board = new TSnake(nullptr);
    Board->SetParent(this);
    Board->SetTop(40);
}
