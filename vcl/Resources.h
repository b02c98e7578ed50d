#pragma once

#include <optional>
#include <string_view>

#include "snake/winsys/Export.h"

namespace vcl {

// Data linked into the executable under a name (a form description, an icon), registered
// while the program starts and only read afterwards. Names are compared without regard to case.
class SNAKE_EXPORT TResourceRegistration {
public:
    TResourceRegistration(std::string_view Name, std::string_view Data);
};

SNAKE_EXPORT std::optional<std::string_view> FindResource(std::string_view Name);

}  // namespace vcl
