/*
 * Places a control inside a windowed parent and turns changes of position, size, visibility or
 * colour into repaint requests on the parent's window. InvalidateArea states the control's bounds
 * as a rectangle in the parent's client area. Without a parent whose handle is allocated, new
 * values are stored and nothing is requested.
 */
#include "snake/vcl/Control.h"

#include "snake/vcl/PublishedTable.h"
#include "snake/vcl/WinControl.h"
#include "snake/winsys/WindowSystem.h"

namespace vcl {

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
    // From a destructor this reaches TControl's own SetParent and IsOpaque, so the area of a
    // visible control is requested with erasing.
    SetParent(nullptr);
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) {
        return;
    }
    if (FParent != nullptr) {
        // Has to come before FParent changes, because the request goes to whatever FParent is at
        // that moment.
        Invalidate();
        FParent->RemoveControl(this);
    }
    FParent = AParent;
    if (FParent != nullptr) {
        FParent->InsertControl(this);
        Invalidate();
    }
}

void TControl::Publish(TPublishedTable& Table) {
    TComponent::Publish(Table);
    Table.SetClassName("TControl");
    Table.AddInteger(
        "Left", [this] { return Left(); }, [this](std::int32_t Value) { SetLeft(Value); });
    Table.AddInteger(
        "Top", [this] { return Top(); }, [this](std::int32_t Value) { SetTop(Value); });
    Table.AddInteger(
        "Width", [this] { return Width(); }, [this](std::int32_t Value) { SetWidth(Value); });
    Table.AddInteger(
        "Height", [this] { return Height(); }, [this](std::int32_t Value) { SetHeight(Value); });
    Table.AddBoolean(
        "Visible", [this] { return Visible(); }, [this](bool Value) { SetVisible(Value); });
    Table.AddBoolean(
        "Enabled", [this] { return Enabled(); }, [this](bool Value) { SetEnabled(Value); });
}

void TControl::SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth,
                         std::int32_t AHeight) {
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) {
        return;
    }
    // Requested for the old place and again for the new: moving a control 20 wide from Left 10 to
    // 15 covers columns 10 to 29, then 15 to 34.
    Invalidate();
    UpdateBounds(ALeft, ATop, AWidth, AHeight);
    Invalidate();
}

void TControl::UpdateBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth,
                            std::int32_t AHeight) {
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
}

// Goes past Invalidate, which would ignore a control that has just been hidden.
void TControl::SetVisible(bool Value) {
    if (FVisible != Value) {
        FVisible = Value;
        // Shown or hidden, what lies beneath must be painted again.
        InvalidateArea(true);
    }
}

TColor TControl::Color() const {
    // Climbs until a control with its own colour, or one without a parent, answers.
    if (FParentColor && FParent != nullptr) {
        return FParent->Color();
    }
    return FColor;
}

void TControl::SetColor(TColor Value) {
    FColor = Value;
    // Otherwise Color would go on answering with the parent's colour.
    FParentColor = false;
    Invalidate();
}

void TControl::Invalidate() {
    if (FVisible) {
        InvalidateArea(!IsOpaque());
    }
}

void TControl::InvalidateArea(bool Erase) {
    if (FParent != nullptr && FParent->HandleAllocated()) {
        const winsys::Rect Area{FLeft, FTop, FLeft + FWidth, FTop + FHeight};
        winsys::System().InvalidateRect(FParent->Handle(), &Area, Erase);
    }
}

}  // namespace vcl
