#pragma once

#include <stdexcept>
#include <string>

namespace winsys {

// The screen could not be reached or refused a request; the message says what failed and why.
class SdlError : public std::runtime_error {
public:
    explicit SdlError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace winsys
