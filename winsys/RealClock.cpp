#include "snake/winsys/RealClock.h"

#ifdef _WIN32
#include <chrono>
#else
#include <time.h>
#endif

namespace winsys {

Millis RealNow() {
#ifdef _WIN32
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
#else
    // Asked of the system itself: the C++ runtime's steady clock lies in 64 kB of its code that
    // the program otherwise never runs.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return Millis{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
#endif
}

}  // namespace winsys
