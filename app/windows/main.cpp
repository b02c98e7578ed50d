// The game's start-up on Windows: the same program as on Linux, on the Win32 host.
#include <cstdio>
#include <exception>

#include "snake/app/Startup.h"
#include "snake/winsys/win32/Win32Host.h"

int main() {
    try {
        winsys::InstallWin32Host();
    } catch (const std::exception& Error) {
        // Without its window classes the host has no box to show this in: the error stream, which
        // a console that started the game shows, is what is left.
        std::fprintf(stderr, "snake: %s\n", Error.what());
        return 1;
    }
    return RunGame();
}
