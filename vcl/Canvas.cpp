/*
 * Turns the colours and styles of the pen and brush into pixels for the window system's drawing
 * calls. Drawing methods end in Changed even when a clear style leaves nothing painted; reading a
 * pixel raises no event.
 */
#include "snake/vcl/Canvas.h"

#include <optional>

#include "snake/winsys/Drawing.h"

namespace vcl {

void TCanvas::FillRect(const TRect& Rect) {
    if (FBrush.Style() != bsClear) {
        winsys::FillRect(FHandle, Rect, ColorToPixel(FBrush.Color()));
    }
    Changed();
}

void TCanvas::Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
    // Stays unset for a clear pen, so that ring and interior can be left out independently.
    std::optional<winsys::Pixel> Pen;
    if (FPen.Style() != psClear) {
        Pen = ColorToPixel(FPen.Color());
    }
    std::optional<winsys::Pixel> Brush;
    if (FBrush.Style() != bsClear) {
        Brush = ColorToPixel(FBrush.Color());
    }
    winsys::Rectangle(FHandle, winsys::Rect{X1, Y1, X2, Y2}, Pen, Brush, FPen.Width());
    Changed();
}

void TCanvas::Rectangle(const TRect& Rect) {
    Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}

TColor TCanvas::Pixels(std::int32_t X, std::int32_t Y) const {
    const std::optional<winsys::Pixel> Pixel = winsys::GetPixel(FHandle, X, Y);
    return Pixel ? PixelToColor(*Pixel) : clNone;
}

void TCanvas::SetPixels(std::int32_t X, std::int32_t Y, TColor Value) {
    winsys::SetPixel(FHandle, X, Y, ColorToPixel(Value));
    Changed();
}

void TCanvas::Changed() {
    // An unbound event does nothing when called, so no check is needed.
    FOnChange(this);
}

}  // namespace vcl
