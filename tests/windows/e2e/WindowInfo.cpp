// The end-to-end tests' eyes and hand on the Windows side: what the platform knows of the game's
// main window, read through Win32 from inside Wine, where the platform knows best.
//
//   window_info CAPTION [--close-from-task-bar]
//
// Prints, one "name=value" a line, about the top-level window with that caption, the window that
// owns it (the application's, with the task-bar button) and the system's button face; exits 1
// when there is no such window. With --close-from-task-bar it first asks, as the task-bar
// button's menu does, the owner to close.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Text(HWND hwnd) {
    wchar_t wide[256] = {};
    GetWindowTextW(hwnd, wide, 256);
    char text[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool close = argc == 3 && std::wstring(argv[2]) == L"--close-from-task-bar";
    if (argc != 2 && !close) {
        std::fputs("usage: window_info CAPTION [--close-from-task-bar]\n", stderr);
        return 2;
    }
    const HWND window = FindWindowW(L"snake.Window", argv[1]);
    if (window == nullptr) {
        std::fputs("no such window\n", stderr);
        return 1;
    }
    RECT outer{};
    GetWindowRect(window, &outer);
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const HWND owner = GetWindow(window, GW_OWNER);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    std::printf("outer=%ld %ld %ld %ld\n", outer.left, outer.top, outer.right, outer.bottom);
    std::printf("client=%ld %ld %ld %ld\n", origin.x, origin.y, origin.x + client.right,
                origin.y + client.bottom);
    std::printf("caption=%s\n", Text(window).c_str());
    std::printf("visible=%d\n", IsWindowVisible(window) ? 1 : 0);
    std::printf("maximized=%d\n", IsZoomed(window) ? 1 : 0);
    std::printf("focus=%d\n", thread.hwndFocus == window ? 1 : 0);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    std::printf("btnface=%02x%02x%02x\n", GetRValue(face), GetGValue(face), GetBValue(face));
    std::printf("owner=%s\n", owner != nullptr ? "yes" : "no");
    if (owner != nullptr) {
        std::printf("owner.text=%s\n", Text(owner).c_str());
        std::printf("owner.visible=%d\n", IsWindowVisible(owner) ? 1 : 0);
        std::printf("owner.minimized=%d\n", IsIconic(owner) ? 1 : 0);
        std::printf("owner.owned=%d\n", GetWindow(owner, GW_OWNER) != nullptr ? 1 : 0);
        if (close) {
            PostMessageW(owner, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
    }
    return 0;
}
