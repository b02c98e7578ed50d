#pragma once

#include "snake/winsys/headless/HeadlessHost.h"

namespace testing_support {

// Puts a window system on a new headless host in place of the process's one and returns the
// host: the window system as a process has it at start, with no window and no timer. Whatever
// the old one held goes with it, so a test that made forms frees them first.
winsys::HeadlessHost& InstallHeadlessHost();

}  // namespace testing_support
