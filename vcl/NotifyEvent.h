#pragma once

#include "vcl/Event.h"
#include "vcl/Object.h"

namespace vcl {

// A notification, called with its sender.
using TNotifyEvent = TEvent<TObject*>;

}  // namespace vcl
