#pragma once

#include <cstdint>
#include <memory>

#include "snake/vcl/Canvas.h"
#include "snake/vcl/Graphic.h"
#include "snake/winsys/Export.h"
#include "snake/winsys/Surface.h"

namespace vcl {

// An off-screen image of Width x Height pixels. A bitmap sized for the first time (both sizes
// non-zero) is all white; resizing keeps the pixels that both sizes share and makes the new
// ones white. Its canvas is made on the first request and lives as long as the bitmap; every
// drawing on it raises the bitmap's OnChange once, and so does every change of size.
class SNAKE_EXPORT TBitmap : public TGraphic {
public:
    TBitmap();
    ~TBitmap() override;

    std::int32_t Width() const override { return FWidth; }
    // Negative sizes raise EInvalidGraphicOperation, sizes beyond the memory a bitmap may take
    // EOutOfResources; either way the bitmap stays as it was.
    void SetWidth(std::int32_t Value) override;
    std::int32_t Height() const override { return FHeight; }
    void SetHeight(std::int32_t Value) override;
    void SetSize(std::int32_t AWidth, std::int32_t AHeight);
    bool Empty() const override { return FWidth == 0 || FHeight == 0; }
    void Draw(const winsys::DeviceContext& DC, winsys::Point At) const override;

    TCanvas* Canvas();

    // The pixels, for copying the bitmap to the screen.
    const winsys::Surface& Surface() const { return FSurface; }

    // The most pixels a bitmap may hold.
    static constexpr std::int64_t MaxPixels = std::int64_t{1} << 26;

private:
    void CanvasChanged(TObject* Sender);

    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
    winsys::Surface FSurface;
    std::unique_ptr<TCanvas> FCanvas;
};

}  // namespace vcl
