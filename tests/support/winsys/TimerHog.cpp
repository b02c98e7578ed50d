/*
 * Fills the window system's timer table from a single message-only window, which the destructor
 * destroys.
 */
#include "support/winsys/TimerHog.h"

#include "snake/winsys/WindowSystem.h"

namespace testing_support {

TimerHog::TimerHog() {
    winsys::WindowParams params;
    params.kind = winsys::WindowKind::MessageOnly;
    window_ = winsys::System().CreateWindow(params);
    // The limit is on the system's own count, so timers set earlier by others shorten the loop.
    for (std::uintptr_t id = 1; winsys::System().TimerCount() < winsys::WindowSystem::kMaxTimers;
         ++id) {
        winsys::System().SetTimer(window_, id, 100000);
    }
}

TimerHog::~TimerHog() {
    winsys::System().DestroyWindow(window_);
}

}  // namespace testing_support
