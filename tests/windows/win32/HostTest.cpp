/*
 * Makes windows through the host and reads what became of them with the platform's own calls, so
 * that a test can compare the two. Captions, box texts and pixels come straight from native
 * handles, and a message box is found by polling the top-level windows. The event queue is emptied
 * after a window is made, so a test starts from its own actions. The button face is state of the
 * whole system: one constructor changes it and the destructor puts it back.
 */
#include "HostTest.h"

#include <string_view>

namespace win32test {

HostWindow HostTest::Make(const winsys::HostWindowParams& params) {
    const HostWindow window = host_.CreateWindow(params);
    Events();  // what the window said while it was made is not the test's
    return window;
}

std::vector<HostEvent> HostTest::Events() {
    std::vector<HostEvent> events;
    while (auto event = host_.NextEvent()) {
        events.push_back(std::move(*event));
    }
    return events;
}

std::wstring TextOf(::HWND hwnd) {
    // Longer texts are cut to 255 characters and the terminator.
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return text;
}

namespace {
void SetButtonFace(COLORREF face) {
    const INT index = COLOR_BTNFACE;
    SetSysColors(1, &index, &face);
}
}  // namespace

// The old colour is read here, before the body overwrites it.
ButtonFace::ButtonFace(COLORREF face) : before_(GetSysColor(COLOR_BTNFACE)) {
    SetButtonFace(face);
}

ButtonFace::~ButtonFace() {
    SetButtonFace(before_);
}

std::wstring BoxText(::HWND box) {
    wchar_t text[256] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 256);
    return text;
}

namespace {

struct BoxSearch {
    const std::wstring& caption;
    const std::wstring& text;
    ::HWND found = nullptr;
};

// Of the platform's calling convention, which a lambda does not have in the 32-bit build.
BOOL CALLBACK LookForBox(::HWND hwnd, LPARAM data) {
    auto& wanted = *reinterpret_cast<BoxSearch*>(data);
    wchar_t kind[16] = {};
    GetClassNameW(hwnd, kind, 16);
    // #32770 is the platform's class for dialogs, message boxes included.
    if (std::wstring_view(kind) == L"#32770" && IsWindowVisible(hwnd) &&
        TextOf(hwnd) == wanted.caption && (wanted.text.empty() || BoxText(hwnd) == wanted.text)) {
        wanted.found = hwnd;
        // FALSE ends the enumeration, so the first match stands.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

::HWND FindBox(const std::wstring& caption, const std::wstring& text,
               const std::function<bool()>& ready) {
    for (int tries = 0; tries < 1000; ++tries) {
        // A fresh search each round, so that a box found before `ready` agreed is looked up again.
        BoxSearch search{caption, text};
        EnumWindows(&LookForBox, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr && (!ready || ready())) {
            return search.found;
        }
        Sleep(10);
    }
    return nullptr;
}

BITMAPINFO TopRowFirst(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

std::vector<std::uint32_t> ClientPixels(::HWND hwnd, int width, int height) {
    BITMAPINFO info = TopRowFirst(width, height);
    void* bits = nullptr;
    const HDC window = GetDC(hwnd);
    const HBITMAP bitmap = CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC memory = CreateCompatibleDC(window);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, window, 0, 0, SRCCOPY);
    // GDI may batch its drawing; the bits are read directly, so it must be finished first.
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    // Copied out now, because deleting the bitmap frees the bits.
    std::vector<std::uint32_t> pixels(first, first + width * height);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    ReleaseDC(hwnd, window);
    for (auto& pixel : pixels) {
        pixel &= 0xFFFFFF;
    }
    return pixels;
}

}  // namespace win32test
