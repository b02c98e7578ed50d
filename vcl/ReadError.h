#pragma once

#include "snake/vcl/Exception.h"

namespace vcl {

// A form description could not be read or applied. The message names the line and the fault.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace vcl
