#pragma once

#include <string_view>

#include "snake/vcl/Component.h"
#include "snake/winsys/Export.h"

namespace vcl {

// Makes a component of one class, owned by AOwner.
using TComponentConstructor = TComponent* (*)(TComponent* AOwner);

// The constructor of class T, as the registry holds it.
template <class T>
TComponent* Construct(TComponent* AOwner) {
    return new T(AOwner);
}

// Enters a component class into the registry from which a form description's child objects are
// made by class name. The unit of the class makes one as a static object, so that the class is
// known before main runs, whatever order the units start in. A name entered again replaces the
// earlier entry. Names are case-sensitive.
class SNAKE_EXPORT TClassRegistration {
public:
    TClassRegistration(std::string_view ClassName, TComponentConstructor Create);
};

// The constructor entered for ClassName; null for a class that nobody entered.
SNAKE_EXPORT TComponentConstructor FindClass(std::string_view ClassName);

}  // namespace vcl
