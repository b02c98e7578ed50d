#pragma once

#include <cstdint>
#include <memory>

#include "snake/vcl/Bitmap.h"
#include "snake/vcl/Graphic.h"
#include "snake/vcl/NotifyEvent.h"
#include "snake/vcl/Object.h"
#include "snake/winsys/Export.h"

namespace vcl {

// Holds the graphic that a picture control shows. The graphic is made on the first request
// for it; the picture hears of the graphic's changes and passes each on through its own
// OnChange, with the picture as sender.
class SNAKE_EXPORT TPicture : public TObject {
public:
    TPicture();
    ~TPicture() override;

    // The picture's bitmap, made (empty) on the first request; the same one afterwards.
    TBitmap* Bitmap();
    // The graphic held, or none before the first request for a bitmap.
    TGraphic* Graphic() const { return FBitmap.get(); }

    // The size of the graphic; 0 without one.
    std::int32_t Width() const { return FBitmap ? FBitmap->Width() : 0; }
    std::int32_t Height() const { return FBitmap ? FBitmap->Height() : 0; }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = Value; }

protected:
    // Raises OnChange, if bound, with the picture as sender.
    virtual void Changed(TObject* Sender);

private:
    std::unique_ptr<TBitmap> FBitmap;
    TNotifyEvent FOnChange;
};

}  // namespace vcl
