// Found before the platform's own windows.h by every layer's own code in the Windows build: the
// platform's API is the Win32 host's alone (winsys/win32), and the layers above it stay the same
// for both platforms.
#error "windows.h belongs to winsys/win32 alone"
