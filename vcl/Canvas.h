#pragma once

#include <cstdint>

#include "snake/vcl/Brush.h"
#include "snake/vcl/Color.h"
#include "snake/vcl/NotifyEvent.h"
#include "snake/vcl/Object.h"
#include "snake/vcl/Pen.h"
#include "snake/vcl/Types.h"
#include "snake/winsys/DeviceContext.h"
#include "snake/winsys/Export.h"

namespace vcl {

// A drawing surface: the window system's drawing calls on a device context, with a pen and a
// brush that live as long as the canvas. A new canvas has a black one-pixel solid pen and a
// white solid brush. Every drawing operation, once done, raises OnChange once if it is bound.
// Drawing allocates nothing.
class SNAKE_EXPORT TCanvas : public TObject {
public:
    TCanvas() = default;
    explicit TCanvas(const winsys::DeviceContext& Handle) : FHandle(Handle) {}

    TPen* Pen() { return &FPen; }
    TBrush* Brush() { return &FBrush; }

    // Where the drawing goes; a canvas without one draws nothing.
    const winsys::DeviceContext& Handle() const { return FHandle; }

    // Fills the rectangle with the brush: its left column and top row, not its right column
    // and bottom row.
    void FillRect(const TRect& Rect);
    // Draws the figure covering columns X1 to X2 - 1 and rows Y1 to Y2 - 1: its outer ring
    // with the pen, everything inside the ring with the brush.
    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);
    void Rectangle(const TRect& Rect);

    // A pixel's colour; clNone outside the canvas. Writing outside does nothing.
    TColor Pixels(std::int32_t X, std::int32_t Y) const;
    void SetPixels(std::int32_t X, std::int32_t Y, TColor Value);

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = Value; }

protected:
    // Called once after every drawing operation; raises OnChange with the canvas as sender.
    virtual void Changed();

private:
    winsys::DeviceContext FHandle;
    TPen FPen;
    TBrush FBrush;
    TNotifyEvent FOnChange;
};

}  // namespace vcl
