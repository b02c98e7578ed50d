#include "support/vcl/FreshApplication.h"

#include "snake/vcl/Application.h"
#include "support/winsys/HeadlessSystem.h"

namespace testing_support {

winsys::HeadlessHost& ResetApplicationAndHost() {
    // The forms go while the window system that holds their windows is still there.
    vcl::RenewApplicationForTests();
    return InstallHeadlessHost();
}

}  // namespace testing_support
