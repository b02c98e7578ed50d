#pragma once

#include <stdexcept>
#include <string>

namespace vcl {

// The root of the framework's errors; its message is meant for a person to read.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
    std::string Message() const { return what(); }
};

// The system ran out of something it hands out: timers, windows.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

// An operation that the object's state does not allow.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

}  // namespace vcl
