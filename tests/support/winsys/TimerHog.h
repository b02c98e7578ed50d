#pragma once

#include "snake/winsys/Messages.h"

namespace testing_support {

// Takes every timer the window system has left while it lives.
class TimerHog {
public:
    TimerHog();
    ~TimerHog();
    TimerHog(const TimerHog&) = delete;
    TimerHog& operator=(const TimerHog&) = delete;

private:
    winsys::HWND window_;
};

}  // namespace testing_support
