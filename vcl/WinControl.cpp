#include "vcl/WinControl.h"

#include <algorithm>

namespace vcl {

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    SetComponentState(csDestroying, true);
    while (!FControls.empty()) {
        // A child leaves this list as it is freed.
        delete FControls.back();
    }
}

void TWinControl::InsertControl(TControl* AControl) {
    FControls.push_back(AControl);
}

void TWinControl::RemoveControl(TControl* AControl) {
    auto Found = std::find(FControls.begin(), FControls.end(), AControl);
    if (Found != FControls.end()) {
        FControls.erase(Found);
    }
}

}  // namespace vcl
