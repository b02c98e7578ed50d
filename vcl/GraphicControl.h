#pragma once

#include "snake/vcl/Control.h"
#include "snake/winsys/DeviceContext.h"
#include "snake/winsys/Export.h"

namespace vcl {

// A control without a window of its own: its parent paints it, in the parent's window.
class SNAKE_EXPORT TGraphicControl : public TControl {
public:
    using TControl::TControl;

    // Paints the control into `DC`, whose (0, 0) is the control's top-left corner and whose
    // clip is the part of the control that needs painting.
    virtual void Paint(const winsys::DeviceContext& DC) = 0;
};

}  // namespace vcl
