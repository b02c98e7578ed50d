/*
 * Draws the picture's graphic, if it has one, and asks for a repaint whenever the picture reports
 * a change.
 */
#include "snake/vcl/Image.h"

namespace vcl {

TImage::TImage(TComponent* AOwner)
    : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
    FPicture->SetOnChange(TNotifyEvent(this, &TImage::PictureChanged));
}

TImage::~TImage() = default;

void TImage::Paint(const winsys::DeviceContext& DC) {
    // Graphic() is used because Bitmap() would create a bitmap merely by painting.
    if (const TGraphic* Graphic = FPicture->Graphic()) {
        Graphic->Draw(DC.Child(winsys::Rect{0, 0, Width(), Height()}), winsys::Point{0, 0});
    }
}

void TImage::PictureChanged(TObject* /*Sender*/) {
    Invalidate();
}

bool TImage::IsOpaque() const {
    const TGraphic* Graphic = FPicture->Graphic();
    return Graphic != nullptr && Graphic->Width() >= Width() && Graphic->Height() >= Height();
}

}  // namespace vcl
