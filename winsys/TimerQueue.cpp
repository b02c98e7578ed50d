/*
 * Keeps the timers in an unsorted vector, one for each pair of window and id, and finds the
 * earliest by a linear search. No clock is read here: the caller passes `now` to Set and TakeDue,
 * so both must come from the same clock. TakeDue hands out one tick per call.
 */
#include "snake/winsys/TimerQueue.h"

#include <algorithm>

namespace winsys {

bool TimerQueue::Set(HWND hwnd, std::uintptr_t id, Millis interval, Millis now) {
    const Millis due = now + interval;
    for (Timer& timer : timers_) {
        if (timer.owner.hwnd == hwnd && timer.owner.id == id) {
            timer.interval = interval;
            timer.due = due;
            return true;
        }
    }
    if (timers_.size() >= capacity_) {
        return false;
    }
    timers_.push_back({{hwnd, id}, interval, due});
    return true;
}

namespace {

// The earliest of them; std::ranges::min_element is not in every standard library yet.
template <typename Timers>
auto Earliest(Timers& timers) {
    // Of timers due at the same moment, the one nearest the front of the vector wins.
    return std::min_element(timers.begin(), timers.end(),
                            [](const auto& a, const auto& b) { return a.due < b.due; });
}

}  // namespace

bool TimerQueue::Kill(HWND hwnd, std::uintptr_t id) {
    return std::erase_if(timers_, [&](const Timer& timer) {
               return timer.owner.hwnd == hwnd && timer.owner.id == id;
           }) > 0;
}

void TimerQueue::KillAll(HWND hwnd) {
    std::erase_if(timers_, [hwnd](const Timer& timer) { return timer.owner.hwnd == hwnd; });
}

std::optional<Millis> TimerQueue::NextDue() const {
    const auto earliest = Earliest(timers_);
    if (earliest == timers_.end()) {
        return std::nullopt;
    }
    return earliest->due;
}

std::optional<TimerQueue::Tick> TimerQueue::TakeDue(Millis now) {
    const auto earliest = Earliest(timers_);
    if (earliest == timers_.end() || earliest->due > now) {
        return std::nullopt;
    }
    // Whole intervals missed are skipped: due at 100 with interval 50, taken at 230, gives missed
    // = 2 and the next tick at 250.
    const Millis missed = (now - earliest->due) / earliest->interval;
    earliest->due += (missed + 1) * earliest->interval;
    return earliest->owner;
}

}  // namespace winsys
