#pragma once

#include <cstdint>

#include "snake/vcl/Color.h"
#include "snake/vcl/Component.h"
#include "snake/vcl/Types.h"
#include "snake/winsys/Export.h"

namespace vcl {

class TWinControl;

// A visible element with bounds in its parent's client coordinates. Its parent, a windowed
// control, frees it; setting a parent inserts it into the parent's list of controls.
class SNAKE_EXPORT TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    // Leaves its parent, whose area is painted again.
    ~TControl() override;

    // The windowed control it shows in, which frees it; null for none. A control without a
    // parent shows nowhere.
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);

    // The bounds in the parent's client area. Every change goes through SetBounds, which a
    // control may refuse in part (a board keeps its size).
    std::int32_t Left() const { return FLeft; }
    std::int32_t Top() const { return FTop; }
    std::int32_t Width() const { return FWidth; }
    std::int32_t Height() const { return FHeight; }
    void SetLeft(std::int32_t Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(std::int32_t Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(std::int32_t Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(std::int32_t Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    virtual void SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth,
                           std::int32_t AHeight);
    TRect BoundsRect() const {
        return {FLeft, FTop, FLeft + FWidth, FTop + FHeight};
    }  // as a rectangle
    // The area inside the control, in its own coordinates.
    virtual TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }

    // Shown, as far as the control goes; it shows on the screen when its parents do too.
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);
    // A disabled control takes no keyboard focus.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }

    // The background colour; with ParentColor, the parent's.
    TColor Color() const;
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value) { FParentColor = Value; }

    // Asks for the control's area to be painted again; the window system does it later.
    virtual void Invalidate();

protected:
    // Left, Top, Width, Height, Visible and Enabled.
    void Publish(TPublishedTable& Table) override;
    // Stores new bounds without asking anybody.
    void UpdateBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth,
                      std::int32_t AHeight);
    // A control that paints every pixel of its area needs nothing erased beneath it.
    virtual bool IsOpaque() const { return false; }

private:
    // Asks the parent to paint the control's area again.
    void InvalidateArea(bool Erase);

    TWinControl* FParent = nullptr;
    std::int32_t FLeft = 0;
    std::int32_t FTop = 0;
    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
};

}  // namespace vcl
