#pragma once

#include "snake/vcl/Event.h"
#include "snake/vcl/Object.h"

namespace vcl {

// A notification, called with its sender.
using TNotifyEvent = TEvent<TObject*>;

}  // namespace vcl
