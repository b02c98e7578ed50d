#pragma once

#include <cstdint>

#include "snake/vcl/Exception.h"
#include "snake/vcl/NotifyEvent.h"
#include "snake/vcl/Object.h"
#include "snake/winsys/DeviceContext.h"
#include "snake/winsys/Export.h"
#include "snake/winsys/Geometry.h"

namespace vcl {

// A graphic was asked to do what it cannot, such as take a negative size.
class SNAKE_EXPORT EInvalidGraphicOperation : public Exception {
public:
    using Exception::Exception;
};

// An image that can be drawn and changed. Whoever shows it binds OnChange to hear of every
// change; the graphic is the sender.
class SNAKE_EXPORT TGraphic : public TObject {
public:
    virtual std::int32_t Width() const = 0;
    virtual void SetWidth(std::int32_t Value) = 0;
    virtual std::int32_t Height() const = 0;
    virtual void SetHeight(std::int32_t Value) = 0;
    // True while the graphic holds no pixel.
    virtual bool Empty() const = 0;
    // Copies the image, unscaled, with its top-left corner at `At` of `DC`.
    virtual void Draw(const winsys::DeviceContext& DC, winsys::Point At) const = 0;

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = Value; }

protected:
    // Raises OnChange, if bound, with the graphic as sender; `Sender` is what changed it.
    virtual void Changed(TObject* Sender);

private:
    TNotifyEvent FOnChange;
};

}  // namespace vcl
