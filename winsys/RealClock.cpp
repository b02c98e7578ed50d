#include "snake/winsys/RealClock.h"

#include <chrono>

namespace winsys {

Millis RealNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace winsys
