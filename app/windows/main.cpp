// The game's start-up on Windows: the same program as on Linux, on the Win32 host.
#include <exception>

#include "snake/app/Unit1.h"
#include "snake/vcl/Application.h"
#include "snake/winsys/win32/Win32Host.h"

using namespace vcl;

int main() {
    try {
        winsys::InstallWin32Host();
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const std::exception& Error) {
        // Only a fault in the program's own resources can get here with a box to show it in.
        Application->ShowException(Error);
        return 1;
    }
    return 0;
}
