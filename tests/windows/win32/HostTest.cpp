#include "HostTest.h"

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
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return text;
}

}  // namespace win32test
