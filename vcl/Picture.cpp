/*
 * Creates the bitmap on demand and, in the same step, binds its OnChange to the relay that raises
 * the picture's.
 */
#include "snake/vcl/Picture.h"

namespace vcl {

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

TBitmap* TPicture::Bitmap() {
    if (!FBitmap) {
        FBitmap = std::make_unique<TBitmap>();
        FBitmap->SetOnChange(TNotifyEvent(this, &TPicture::Changed));
    }
    return FBitmap.get();
}

void TPicture::Changed(TObject* /*Sender*/) {
    FOnChange(this);
}

}  // namespace vcl
