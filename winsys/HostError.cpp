/*
 * Composes the message texts of host errors and returns the exceptions unthrown.
 */
#include "snake/winsys/HostError.h"

namespace winsys {

HostError HostError::UnknownWindow(HostWindow window) {
    // A scoped enum does not convert implicitly, so std::to_string needs the cast.
    return HostError("No window " + std::to_string(static_cast<std::uint32_t>(window)) +
                     " on this host");
}

HostError HostError::Failed(std::string_view what, std::string_view reason) {
    return HostError("Cannot " + std::string(what) + ": " + std::string(reason));
}

}  // namespace winsys
