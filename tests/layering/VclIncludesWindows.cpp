// Compiled as the framework's code in the Windows build: the platform's API is the Win32 host's
// alone, so this include must stop the compiler.
#include <windows.h>
