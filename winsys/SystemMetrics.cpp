#include "snake/winsys/SystemMetrics.h"

namespace winsys {

namespace {

// The window system draws at 96 pixels per inch, where a scroll bar is 16 pixels thick and its
// arrow buttons are square.
constexpr std::int32_t kScrollBarThickness = 16;

}  // namespace

std::int32_t GetSystemMetrics(std::int32_t index) {
    switch (index) {
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
            return kScrollBarThickness;
        default:
            return 0;
    }
}

}  // namespace winsys
