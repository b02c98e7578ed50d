#pragma once

#include <cstdint>

#include "snake/vcl/Event.h"
#include "snake/vcl/Object.h"
#include "snake/vcl/Set.h"
#include "snake/vcl/Types.h"
#include "snake/winsys/VirtualKeys.h"

namespace vcl {

using winsys::VK_DOWN;
using winsys::VK_ESCAPE;
using winsys::VK_LEFT;
using winsys::VK_MENU;
using winsys::VK_RETURN;
using winsys::VK_RIGHT;
using winsys::VK_SHIFT;
using winsys::VK_SPACE;
using winsys::VK_TAB;
using winsys::VK_UP;

enum class TShiftStateFlag : std::uint8_t { ssShift = 1 << 0, ssAlt = 1 << 1, ssCtrl = 1 << 2 };
using enum TShiftStateFlag;
using TShiftState = TSet<TShiftStateFlag>;

// A key event: the sender, the virtual-key code (a handler may change or clear it) and the
// modifier keys held.
using TKeyEvent = TEvent<TObject*, Word&, TShiftState>;

}  // namespace vcl
