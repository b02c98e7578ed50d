#pragma once

#include <gtest/gtest.h>

#include "snake/winsys/headless/HeadlessHost.h"

namespace testing_support {

// Puts everything that lives for the whole process back as it is when the process starts, so
// that a test runs the same whatever ran before it in the same process: the generator's seed
// at 0, a new application object without forms, and a window system on a new headless host,
// which is returned.
winsys::HeadlessHost& ResetProcessState();

// A test that starts as the first test of a fresh process would.
class FreshProcessTest : public ::testing::Test {
protected:
    winsys::HeadlessHost& host = ResetProcessState();
};

}  // namespace testing_support
