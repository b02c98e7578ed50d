#pragma once

#include <memory>

#include "snake/vcl/GraphicControl.h"
#include "snake/vcl/Picture.h"
#include "snake/winsys/DeviceContext.h"
#include "snake/winsys/Export.h"

namespace vcl {

// A control that shows its picture at its top-left corner, unscaled. The picture belongs to
// the image; every change of the picture reaches PictureChanged, which asks the window system
// to paint the image's area again.
class SNAKE_EXPORT TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TPicture* Picture() const { return FPicture.get(); }

    // The image shows its picture as it is: never scaled, centred, see-through or resizing
    // itself to the picture.
    bool Stretch() const { return false; }
    bool Center() const { return false; }
    bool Transparent() const { return false; }
    bool AutoSize() const { return false; }

    // Draws the picture into `DC`, whose (0, 0) is the image's top-left corner; nothing lands
    // outside the image's Width x Height.
    void Paint(const winsys::DeviceContext& DC) override;

protected:
    // Called, with the picture as sender, after every change of the picture.
    virtual void PictureChanged(TObject* Sender);
    // A picture that covers the whole image hides what lies beneath, which then needs no
    // erasing before a repaint.
    bool IsOpaque() const override;

private:
    std::unique_ptr<TPicture> FPicture;
};

}  // namespace vcl
