/*
 * Keeps an image in a surface and replaces that surface when the size changes, while a canvas made
 * on demand draws into the same member. Both setters go through SetSize, and resizing and drawing
 * alike end in Changed, with the bitmap or the canvas as sender.
 */
#include "snake/vcl/Bitmap.h"

#include <algorithm>
#include <string>

#include "snake/winsys/Drawing.h"

namespace vcl {

namespace {

constexpr winsys::Pixel kWhite = 0xFFFFFF;

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() = default;

void TBitmap::SetWidth(std::int32_t Value) {
    SetSize(Value, FHeight);
}

void TBitmap::SetHeight(std::int32_t Value) {
    SetSize(FWidth, Value);
}

void TBitmap::SetSize(std::int32_t AWidth, std::int32_t AHeight) {
    if (AWidth < 0 || AHeight < 0) {
        throw EInvalidGraphicOperation("A bitmap cannot be " + std::to_string(AWidth) + " x " +
                                       std::to_string(AHeight) + " pixels");
    }
    // The product is taken in 64 bits because two 32-bit sizes can overflow. 8192 x 8192 is
    // exactly 2^26 pixels and passes; 8193 x 8192 throws.
    if (std::int64_t{AWidth} * AHeight > MaxPixels) {
        throw EOutOfResources("Not enough memory for a bitmap of " + std::to_string(AWidth) +
                              " x " + std::to_string(AHeight) + " pixels");
    }
    if (AWidth == FWidth && AHeight == FHeight) {
        return;
    }
    // The canvas's device context points at FSurface itself, so the member is replaced in
    // place rather than re-pointed.
    winsys::Surface Resized(AWidth, AHeight, kWhite);
    // Must run before the move, while FSurface still holds the old pixels.
    winsys::BitBlt(winsys::DeviceContext(Resized), winsys::Point{0, 0}, FSurface);
    FSurface = std::move(Resized);
    FWidth = AWidth;
    FHeight = AHeight;
    Changed(this);
}

void TBitmap::Draw(const winsys::DeviceContext& DC, winsys::Point At) const {
    winsys::BitBlt(DC, At, FSurface);
}

TCanvas* TBitmap::Canvas() {
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>(winsys::DeviceContext(FSurface));
        FCanvas->SetOnChange(TNotifyEvent(this, &TBitmap::CanvasChanged));
    }
    return FCanvas.get();
}

void TBitmap::CanvasChanged(TObject* Sender) {
    Changed(Sender);
}

}  // namespace vcl
