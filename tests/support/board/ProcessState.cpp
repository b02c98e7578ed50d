/*
 * Resets the random seed itself and leaves the application and the host to
 * ResetApplicationAndHost.
 */
#include "support/board/ProcessState.h"

#include "snake/board/RandomBelow.h"
#include "support/vcl/FreshApplication.h"

namespace testing_support {

winsys::HeadlessHost& ResetProcessState() {
    ResetRandomSeedForTests();
    return ResetApplicationAndHost();
}

}  // namespace testing_support
