#pragma once

#include <cstdint>

#include "snake/vcl/WinControl.h"
#include "snake/winsys/Export.h"

namespace vcl {

// A top-level control whose client area can be smaller than what its child controls cover.
// With AutoScroll it shows a scroll bar in each direction where the client area falls short
// (a shown bar narrows the room for the other) and moves the child controls as the bars move.
class SNAKE_EXPORT TScrollingWinControl : public TWinControl {
public:
    using TWinControl::TWinControl;

    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool Value);

protected:
    void WndProc(TMessage& Message) override;
    // Shows or hides the bars for the current client size and extent of the child controls.
    void UpdateScrollBars();

private:
    // The area the child controls cover when nothing is scrolled.
    TPoint ControlExtent() const;
    void ScrollTo(TPoint Position);
    void Scroll(winsys::ScrollBar Bar, winsys::UINT Code, std::int32_t ThumbPosition);

    bool FAutoScroll = true;
    bool FUpdating = false;
    TPoint FScroll;
};

}  // namespace vcl
