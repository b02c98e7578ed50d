// A second program built on the game board: one board on a window of its own, which shows the
// score and the number of the game in its caption. Arrow keys steer, as in the game.

#include <cstdio>
#include <exception>

#include "ScoreForm.h"
#include "snake/vcl/Application.h"
#include "snake/winsys/sdl/SdlHost.h"

int main() {
    try {
        winsys::InstallSdlHost();
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "scoreboard: %s\n", Error.what());
        return 1;
    }
    TScoreForm* Form = nullptr;
    vcl::Application->CreateForm(Form);
    vcl::Application->Run();
    return 0;
}
