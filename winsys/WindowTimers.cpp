#include "snake/winsys/WindowSystem.h"

#include <algorithm>

#include "snake/winsys/Window.h"

// Timers: each holds at most one tick pending, taken by the message loop.

namespace winsys {

using namespace detail;

std::uintptr_t WindowSystem::SetTimer(HWND hwnd, std::uintptr_t id, UINT elapse) {
    if (!IsWindow(hwnd)) {
        return 0;
    }
    const Millis interval = std::clamp<Millis>(elapse, kMinTimerInterval, kMaxTimerInterval);
    const Millis due = host_->Now() + interval;
    for (Timer& timer : timers_) {
        if (timer.hwnd == hwnd && timer.id == id) {
            timer.interval = interval;
            timer.due = due;
            return id;
        }
    }
    if (timers_.size() >= kMaxTimers) {
        return 0;
    }
    timers_.push_back({hwnd, id, interval, due});
    return id;
}

bool WindowSystem::KillTimer(HWND hwnd, std::uintptr_t id) {
    return std::erase_if(timers_, [&](const Timer& timer) {
               return timer.hwnd == hwnd && timer.id == id;
           }) > 0;
}

std::optional<Millis> WindowSystem::NextTimerDue() const {
    std::optional<Millis> next;
    for (const Timer& timer : timers_) {
        if (!next || timer.due < *next) {
            next = timer.due;
        }
    }
    return next;
}

}  // namespace winsys
