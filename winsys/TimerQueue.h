#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "snake/winsys/Geometry.h"
#include "snake/winsys/Messages.h"

namespace winsys {

// The window system's timers: when each falls due next and the beat it keeps. A timer holds at
// most one tick pending; ticks it missed while nobody took them are not made up.
class TimerQueue {
public:
    struct Tick {
        HWND hwnd = HWND::Null;
        std::uintptr_t id = 0;
    };

    explicit TimerQueue(std::size_t capacity) : capacity_(capacity) {}

    // Starts the timer (hwnd, id), or starts it again, with its first tick `interval` after
    // `now`. False when it is a new timer and the queue is full.
    bool Set(HWND hwnd, std::uintptr_t id, Millis interval, Millis now);
    bool Kill(HWND hwnd, std::uintptr_t id);
    void KillAll(HWND hwnd);

    std::size_t Count() const { return timers_.size(); }
    // When the earliest timer falls due; nothing when no timer runs.
    std::optional<Millis> NextDue() const;
    // The tick of the earliest timer due by `now`, if any; that timer's next tick comes on its
    // old beat, however many intervals have passed.
    std::optional<Tick> TakeDue(Millis now);

private:
    struct Timer {
        Tick owner;
        Millis interval = 0;
        Millis due = 0;
    };

    std::size_t capacity_;
    std::vector<Timer> timers_;
};

}  // namespace winsys
