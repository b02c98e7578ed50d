// The game's start-up in a browser: the same program as on the desktop, on the page's host.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "snake/app/Startup.h"
#include "snake/winsys/web/WebHost.h"

namespace {

int Play() {
    try {
        winsys::InstallWebHost();
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "snake: %s\n", Error.what());
        return 1;
    }
    return RunGame();
}

}  // namespace

int main() {
    // Once main has waited, the page's run-time no longer hears of its return: it ends, and
    // destroys the forms and the board, when told so.
    std::exit(Play());
}
