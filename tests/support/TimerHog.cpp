/*
 * Uses up the window system's timers by setting them on one message-only window until the count
 * reaches the limit; the destructor destroys that window.
 */
#include "tests/support/TimerHog.h"

#include "winsys/WindowSystem.h"

namespace testing_support {

TimerHog::TimerHog() {
    winsys::WindowSpec spec;
    spec.kind = winsys::WindowKind::MessageOnly;
    window_ = winsys::System().CreateWindow(spec);
    for (std::uintptr_t id = 1; winsys::System().TimerCount() < winsys::WindowSystem::kMaxTimers;
         ++id) {
        winsys::System().SetTimer(window_, id, 100000);
    }
}

TimerHog::~TimerHog() {
    winsys::System().DestroyWindow(window_);
}

}  // namespace testing_support
