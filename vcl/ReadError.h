#pragma once

#include <string>

#include "snake/vcl/Exception.h"
#include "snake/winsys/Export.h"

namespace vcl {

// A form description could not be read or applied. The message names the line and the fault.
class SNAKE_EXPORT EReadError : public Exception {
public:
    // "line N: fault"
    EReadError(int Line, const std::string& Fault)
        : Exception("line " + std::to_string(Line) + ": " + Fault) {}
};

}  // namespace vcl
