#include "vcl/Image.h"

namespace vcl {

TImage::TImage(TComponent* AOwner) : TControl(AOwner), FPicture(std::make_unique<TPicture>()) {
    FPicture->SetOnChange(TNotifyEvent(this, &TImage::PictureChanged));
}

TImage::~TImage() = default;

void TImage::Paint(const winsys::DeviceContext& DC) const {
    if (const TGraphic* Graphic = FPicture->Graphic()) {
        Graphic->Draw(DC.Child(winsys::Rect{0, 0, Width(), Height()}), winsys::Point{0, 0});
    }
}

void TImage::PictureChanged(TObject* /*Sender*/) {
    // The window system's repaint request for the image's area goes here.
}

}  // namespace vcl
