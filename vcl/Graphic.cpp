#include "snake/vcl/Graphic.h"

namespace vcl {

void TGraphic::Changed(TObject* /*Sender*/) {
    FOnChange(this);
}

}  // namespace vcl
