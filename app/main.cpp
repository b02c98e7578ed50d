#include <cstdio>
#include <exception>

#include "snake/app/Startup.h"
#include "snake/winsys/sdl/SdlHost.h"

int main() {
    try {
        // The game ends with the session, and at once without its display; it keeps away from
        // D-Bus, which it needs for nothing, and reads no text, so needs no compose table.
        winsys::InstallSdlHost({.appId = SNAKE_APP_ID,
                                .signalsEndTheSession = true,
                                .lostDisplayEndsTheProgram = true,
                                .keepAwayFromDBus = true,
                                .skipComposeTable = true});
    } catch (const std::exception& Error) {
        // Without a screen there is nothing to show the game on, nor an error box.
        std::fprintf(stderr, "snake: %s\n", Error.what());
        return 1;
    }
    return RunGame();
}
