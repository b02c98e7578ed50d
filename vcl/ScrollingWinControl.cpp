/*
 * Scrolls by moving the child controls themselves: FScroll holds the current offset, and the
 * children's Left and Top already have it subtracted. UpdateScrollBars decides which bars are
 * needed and limits the offset, Scroll turns a bar message into a new offset, and both finish in
 * ScrollTo, which shifts the children by the difference.
 */
#include "snake/vcl/ScrollingWinControl.h"

#include <algorithm>

#include "snake/winsys/SystemMetrics.h"

namespace vcl {

using winsys::ScrollBar;
using winsys::System;

namespace {
constexpr std::int32_t kLineStep = 8;
}

void TScrollingWinControl::SetAutoScroll(bool Value) {
    FAutoScroll = Value;
    UpdateScrollBars();
}

TPoint TScrollingWinControl::ControlExtent() const {
    TPoint Extent;
    for (int I = 0; I < ControlCount(); ++I) {
        const TControl* Control = Controls(I);
        if (Control->Visible()) {
            // Adding FScroll undoes the shift: with an offset of 50, a control at Left 20 and 100
            // wide reaches to 170.
            Extent.X = std::max(Extent.X, Control->Left() + Control->Width() + FScroll.X);
            Extent.Y = std::max(Extent.Y, Control->Top() + Control->Height() + FScroll.Y);
        }
    }
    return Extent;
}

void TScrollingWinControl::UpdateScrollBars() {
    // Showing or hiding a bar changes the client size, which can bring WM_SIZE back into this
    // method; FUpdating turns such a nested call away.
    if (!HandleAllocated() || FUpdating) {
        return;
    }
    FUpdating = true;
    const winsys::HWND Window = Handle();
    // Without AutoScroll the extent is zero, so neither bar is needed and the offset goes back to
    // 0.
    const TPoint Extent = FAutoScroll ? ControlExtent() : TPoint{};
    // The room there is with neither bar shown.
    const std::int32_t VerticalWidth = winsys::GetSystemMetrics(winsys::SM_CXVSCROLL);
    const std::int32_t HorizontalHeight = winsys::GetSystemMetrics(winsys::SM_CYHSCROLL);
    winsys::Rect Room = System().GetClientRect(Window);
    // The client area leaves out a bar that is shown, so its thickness is added back: 283 beside a
    // bar of 17 gives 300.
    if (System().IsScrollBarShown(Window, ScrollBar::Vertical)) {
        Room.Right += VerticalWidth;
    }
    if (System().IsScrollBarShown(Window, ScrollBar::Horizontal)) {
        Room.Bottom += HorizontalHeight;
    }
    // With room 300 x 200, bars of 17 and an extent of 290 x 250, only the vertical bar is needed
    // at first. It leaves a width of 283, less than 290, so the loop below turns the horizontal
    // bar on too.
    bool Horizontal = Room.Right < Extent.X;
    bool Vertical = Room.Bottom < Extent.Y;
    // Each shown bar takes room from the other direction.
    for (int Pass = 0; Pass < 2; ++Pass) {
        Vertical = Room.Bottom - (Horizontal ? HorizontalHeight : 0) < Extent.Y;
        Horizontal = Room.Right - (Vertical ? VerticalWidth : 0) < Extent.X;
    }
    const std::int32_t Width = Room.Right - (Vertical ? VerticalWidth : 0);
    const std::int32_t Height = Room.Bottom - (Horizontal ? HorizontalHeight : 0);

    // A shown bar means the extent exceeds the room, so the upper limit is above 0. With an extent
    // of 290 and a width of 283, an offset of 20 becomes 7; a hidden bar resets it to 0.
    const TPoint Wanted{Horizontal ? std::clamp(FScroll.X, 0, Extent.X - Width) : 0,
                        Vertical ? std::clamp(FScroll.Y, 0, Extent.Y - Height) : 0};
    System().ShowScrollBar(Window, ScrollBar::Horizontal, Horizontal);
    System().ShowScrollBar(Window, ScrollBar::Vertical, Vertical);
    // The range includes its last value, hence the minus one; Scroll adds it back when it works
    // out the largest offset.
    System().SetScrollInfo(Window, ScrollBar::Horizontal, {0, Extent.X - 1, Width, Wanted.X});
    System().SetScrollInfo(Window, ScrollBar::Vertical, {0, Extent.Y - 1, Height, Wanted.Y});
    ScrollTo(Wanted);
    FUpdating = false;
}

void TScrollingWinControl::ScrollTo(TPoint Position) {
    // The sign is reversed on purpose: going from offset 0 to 8 gives -8, which moves the children
    // left or up.
    const std::int32_t DeltaX = FScroll.X - Position.X;
    const std::int32_t DeltaY = FScroll.Y - Position.Y;
    if (DeltaX == 0 && DeltaY == 0) {
        return;
    }
    FScroll = Position;
    for (int I = 0; I < ControlCount(); ++I) {
        TControl* Control = Controls(I);
        Control->SetBounds(Control->Left() + DeltaX, Control->Top() + DeltaY, Control->Width(),
                           Control->Height());
    }
    Invalidate();
}

void TScrollingWinControl::Scroll(ScrollBar Bar, winsys::UINT Code, std::int32_t ThumbPosition) {
    const winsys::ScrollInfo Info = System().GetScrollInfo(Handle(), Bar);
    const std::int32_t Page = std::max(Info.page, 1);
    std::int32_t Position = Bar == ScrollBar::Horizontal ? FScroll.X : FScroll.Y;
    switch (Code) {
        case winsys::SB_LINEUP:
            Position -= kLineStep;
            break;
        case winsys::SB_LINEDOWN:
            Position += kLineStep;
            break;
        case winsys::SB_PAGEUP:
            // A page step keeps a tenth of the page in view: a page of 283 moves by 254. The lower
            // limit of 1 keeps a tiny page moving.
            Position -= std::max(Page * 9 / 10, 1);
            break;
        case winsys::SB_PAGEDOWN:
            Position += std::max(Page * 9 / 10, 1);
            break;
        case winsys::SB_THUMBPOSITION:
        case winsys::SB_THUMBTRACK:
            Position = ThumbPosition;
            break;
        default:
            // Other codes leave both the bar and the children where they are.
            return;
    }
    Position = std::clamp(Position, 0, std::max(Info.max - Info.min + 1 - Info.page, 0));
    winsys::ScrollInfo Moved = Info;
    Moved.pos = Position;
    System().SetScrollInfo(Handle(), Bar, Moved);
    ScrollTo(Bar == ScrollBar::Horizontal ? TPoint{Position, FScroll.Y}
                                          : TPoint{FScroll.X, Position});
}

void TScrollingWinControl::WndProc(TMessage& Message) {
    switch (Message.Msg) {
        case winsys::WM_SIZE:
            TWinControl::WndProc(Message);
            UpdateScrollBars();
            return;
        case winsys::WM_HSCROLL:
        case winsys::WM_VSCROLL:
            Scroll(Message.Msg == winsys::WM_HSCROLL ? ScrollBar::Horizontal : ScrollBar::Vertical,
                   static_cast<winsys::UINT>(Message.WParam & 0xFFFF),
                   static_cast<std::int16_t>((Message.WParam >> 16) & 0xFFFF));
            return;
        default:
            TWinControl::WndProc(Message);
            return;
    }
}

}  // namespace vcl
