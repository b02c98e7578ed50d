#pragma once

#include "snake/winsys/headless/HeadlessHost.h"

namespace testing_support {

// Puts the framework's process-wide state back as a process has it at start: frees the
// application object with the forms it owns and makes a new one, then puts a window system on
// a new headless host in place of the old one, and returns the host.
winsys::HeadlessHost& ResetApplicationAndHost();

}  // namespace testing_support
