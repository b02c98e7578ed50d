#pragma once

#include <vector>

#include "vcl/Control.h"

namespace vcl {

// A control that can hold other controls and take the keyboard focus. It frees its child
// controls when it is freed, the last inserted first.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const { return FControls.at(static_cast<std::size_t>(Index)); }

    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value) { FTabStop = Value; }

private:
    friend class TControl;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);

    std::vector<TControl*> FControls;
    bool FTabStop = false;
};

}  // namespace vcl
