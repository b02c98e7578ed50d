#pragma once

#include <stdexcept>
#include <string>

#include "snake/winsys/Export.h"

namespace winsys {

// The page could not be reached or refused a request; the message says what failed and why.
class SNAKE_EXPORT WebError : public std::runtime_error {
public:
    explicit WebError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace winsys
