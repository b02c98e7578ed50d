// The game's start-up in a browser: the same program as on the desktop, on the page's host.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "snake/app/Unit1.h"
#include "snake/vcl/Application.h"
#include "snake/winsys/web/WebHost.h"

using namespace vcl;

namespace {

int Play() {
    try {
        winsys::InstallWebHost();
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "snake: %s\n", Error.what());
        return 1;
    }
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const std::exception& Error) {
        // Only a fault in the program's own resources can get here.
        Application->ShowException(Error);
        return 1;
    }
    return 0;
}

}  // namespace

int main() {
    // Once main has waited, the page's run-time no longer hears of its return: it ends, and
    // destroys the forms and the board, when told so.
    std::exit(Play());
}
