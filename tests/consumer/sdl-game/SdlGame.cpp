// A program that shows the installed board on the real screen: one call installs the SDL host,
// then a form of the program's own holds a board that plays fast, left alone, until its first
// game ends. Exits 0 once that game has ended; 1 when no screen could be had.

#include <cstdio>
#include <exception>

#include "snake/board/Snake.h"
#include "snake/vcl/Application.h"
#include "snake/vcl/Form.h"
#include "snake/winsys/sdl/SdlHost.h"

using namespace vcl;

class TGameForm : public TForm {
public:
    explicit TGameForm(TComponent* AOwner) : TForm(AOwner) {
        SetCaption("Board on the screen");
        SetBounds(100, 100, 400, 300);
        Board = new TSnake(nullptr);  // its parent, the form, frees it
        Board->SetParent(this);
        Board->SetSpeed(10);
        Board->SetOnGameOver(TNotifyEvent(this, &TGameForm::BoardGameOver));
    }

    bool GameEnded = false;

private:
    void BoardGameOver(TObject*) {
        GameEnded = true;
        Application->Terminate();
    }

    TSnake* Board = nullptr;
};

int main() {
    try {
        winsys::InstallSdlHost();
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "sdl-game: %s\n", Error.what());
        return 1;
    }
    TGameForm* Form = nullptr;
    Application->CreateForm(Form);
    Application->Run();
    std::puts("sdl-game: the board played a game on the screen");
    return Form->GameEnded ? 0 : 1;
}
