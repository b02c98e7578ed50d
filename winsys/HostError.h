#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "snake/winsys/Export.h"

namespace winsys {

enum class HostWindow : std::uint32_t;

// What every host throws: it was handed a window it does not have, or the platform refused a
// call. The message says what failed and the platform's reason, in the same words in every host.
class SNAKE_EXPORT HostError : public std::runtime_error {
public:
    explicit HostError(const std::string& message) : std::runtime_error(message) {}

    // "No window 7 on this host"
    static HostError UnknownWindow(HostWindow window);
    // "Cannot <what>: <reason>"
    static HostError Failed(std::string_view what, std::string_view reason);
};

}  // namespace winsys
