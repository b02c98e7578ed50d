/*
 * Turns a surface's pixels into a platform icon and gives it to a window. A colour bitmap and a
 * mask are built, joined into the icon and freed again, so on success the icon handle is all that
 * is left to own. The window gets that one handle for both sizes, so it is destroyed once, not
 * twice.
 */
#include "snake/winsys/win32/Win32Icon.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "snake/winsys/win32/Win32Text.h"

namespace winsys {
namespace {

HICON IconFromSurface(const Surface& surface) {
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = surface.Width();
    header.bV5Height = -surface.Height();  // top row first, as the surface has them
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_RGB;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                           DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (color == nullptr) {
        throw std::runtime_error("the icon cannot be made: " + LastError());
    }
    // 0x00RRGGBB is the platform's own order; an alpha of zero throughout means no alpha.
    std::memcpy(bits, surface.Pixels().data(), surface.Pixels().size_bytes());
    // A mask of zeros: every pixel opaque.
    const std::vector<std::uint8_t> zeros(
        static_cast<std::size_t>((surface.Width() + 15) / 16 * 2 * surface.Height()), 0);
    // Rows of a one-bit bitmap are padded to 16 bits, hence the rounding in the buffer's size: a
    // width of 16 takes 2 bytes a row, 17 takes 4.
    const HBITMAP mask = CreateBitmap(surface.Width(), surface.Height(), 1, 1, zeros.data());
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = color;
    info.hbmMask = mask;
    const HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they go here, before the throw below could leak
    // them.
    DeleteObject(mask);
    DeleteObject(color);
    if (icon == nullptr) {
        throw std::runtime_error("the icon cannot be made: " + LastError());
    }
    return icon;
}

}  // namespace

HICON SetIconFrom(::HWND window, const Surface& surface) {
    const HICON icon = IconFromSurface(surface);
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    return icon;
}

}  // namespace winsys
