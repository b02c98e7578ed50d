#pragma once

#include <stdexcept>
#include <string>

#include "snake/winsys/Export.h"

namespace vcl {

// The root of the framework's errors; its message is meant for a person to read.
class SNAKE_EXPORT Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
    std::string Message() const { return what(); }
};

// The system ran out of something it hands out: timers, windows.
class SNAKE_EXPORT EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

// An operation that the object's state does not allow.
class SNAKE_EXPORT EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// A property asked for by name that the object does not publish, or a value it does not take.
class SNAKE_EXPORT EPropertyError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace vcl
