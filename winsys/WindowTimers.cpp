#include "snake/winsys/WindowSystem.h"

#include <algorithm>

// Timers: the queue keeps their beat; the message loop takes their ticks.

namespace winsys {

std::uintptr_t WindowSystem::SetTimer(HWND hwnd, std::uintptr_t id, UINT elapse) {
    if (!IsWindow(hwnd)) {
        return 0;
    }
    const Millis interval = std::clamp<Millis>(elapse, kMinTimerInterval, kMaxTimerInterval);
    return timers_.Set(hwnd, id, interval, host_->Now()) ? id : 0;
}

bool WindowSystem::KillTimer(HWND hwnd, std::uintptr_t id) {
    return timers_.Kill(hwnd, id);
}

}  // namespace winsys
