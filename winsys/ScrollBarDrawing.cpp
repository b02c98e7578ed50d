#include "snake/winsys/ScrollBarDrawing.h"

#include <algorithm>

#include "snake/winsys/Drawing.h"
#include "snake/winsys/SystemColors.h"

namespace winsys {

namespace {

enum class Edge : std::uint8_t { Raised, Sunken };
enum class Pointing : std::uint8_t { Up, Down, Left, Right };

// One ring of an edge, one pixel wide: `topLeft` along its top row and left column,
// `bottomRight` along the other two.
void DrawRing(const DeviceContext& dc, const Rect& r, Pixel topLeft, Pixel bottomRight) {
    FillRect(dc, {r.Left, r.Top, r.Right - 1, r.Top + 1}, topLeft);
    FillRect(dc, {r.Left, r.Top, r.Left + 1, r.Bottom - 1}, topLeft);
    FillRect(dc, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
    FillRect(dc, {r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
}

// A button face inside two rings. Raised, it is lit from the top left: the rings are light
// there and dark at the bottom right. Sunken, the other way round.
void DrawButtonFace(const DeviceContext& dc, const Rect& r, Edge edge) {
    const Pixel face = GetSysColor(COLOR_BTNFACE);
    const Pixel light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const Pixel shadow = GetSysColor(COLOR_BTNSHADOW);
    const Pixel dark = GetSysColor(COLOR_3DDKSHADOW);
    const Rect inner{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    if (edge == Edge::Raised) {
        DrawRing(dc, r, face, dark);
        DrawRing(dc, inner, light, shadow);
    } else {
        DrawRing(dc, r, shadow, light);
        DrawRing(dc, inner, dark, face);
    }
    FillRect(dc, {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2}, face);
}

// A solid triangle centred in `button` (moved by `shift` pixels down and right), its tip
// pointing the given way. Its depth, from base to tip, is about a third of the button's smaller
// side less its edges, and its base twice that less one pixel: 4 and 7 on a 16-pixel button.
void DrawArrow(const DeviceContext& dc, const Rect& button, Pointing pointing, Pixel colour,
               std::int32_t shift) {
    const std::int32_t size = std::min(button.Width(), button.Height());
    const std::int32_t depth = std::max((size - 4) / 3, 1);
    const bool vertical = pointing == Pointing::Up || pointing == Pointing::Down;
    const bool towardsStart = pointing == Pointing::Up || pointing == Pointing::Left;
    // Along is the way the arrow points; across, the way its base runs.
    const std::int32_t alongStart = vertical ? button.Top + (button.Height() - depth) / 2
                                             : button.Left + (button.Width() - depth) / 2;
    const std::int32_t acrossMiddle =
        vertical ? button.Left + (button.Width() - 1) / 2 : button.Top + (button.Height() - 1) / 2;
    for (std::int32_t step = 0; step < depth; ++step) {
        const std::int32_t half = towardsStart ? step : depth - 1 - step;
        const std::int32_t along = alongStart + step + shift;
        const std::int32_t from = acrossMiddle - half + shift;
        const std::int32_t to = acrossMiddle + half + 1 + shift;
        FillRect(dc, vertical ? Rect{from, along, to, along + 1} : Rect{along, from, along + 1, to},
                 colour);
    }
}

void DrawArrowButton(const DeviceContext& dc, const Rect& button, Pointing pointing, bool pressed,
                     bool enabled) {
    if (button.IsEmpty()) {
        return;
    }
    const DeviceContext inside = dc.Child(button);
    const Rect local{0, 0, button.Width(), button.Height()};
    DrawButtonFace(inside, local, pressed ? Edge::Sunken : Edge::Raised);
    if (enabled) {
        DrawArrow(inside, local, pointing, GetSysColor(COLOR_BTNTEXT), pressed ? 1 : 0);
    } else {
        // Greyed: engraved, a lit copy one pixel below and to the right of a shadowed one.
        DrawArrow(inside, local, pointing, GetSysColor(COLOR_BTNHIGHLIGHT), 1);
        DrawArrow(inside, local, pointing, GetSysColor(COLOR_BTNSHADOW), 0);
    }
}

}  // namespace

void DrawScrollBar(const DeviceContext& dc, const ScrollBarLayout& layout, ScrollBarPart pressed) {
    FillRect(dc, layout.track, GetSysColor(COLOR_SCROLLBAR));
    if (pressed == ScrollBarPart::PageUp || pressed == ScrollBarPart::PageDown) {
        FillRect(dc, layout.PartRect(pressed), GetSysColor(COLOR_3DDKSHADOW));
    }
    DrawArrowButton(dc, layout.lineUp, layout.horizontal ? Pointing::Left : Pointing::Up,
                    pressed == ScrollBarPart::LineUp, layout.enabled);
    DrawArrowButton(dc, layout.lineDown, layout.horizontal ? Pointing::Right : Pointing::Down,
                    pressed == ScrollBarPart::LineDown, layout.enabled);
    if (!layout.thumb.IsEmpty()) {
        DrawButtonFace(dc, layout.thumb, Edge::Raised);
    }
}

}  // namespace winsys
