#include "snake/vcl/ClassRegistry.h"

#include <map>
#include <string>

namespace vcl {

namespace {

// Made on first use, so that a registration in a unit that starts before this one finds it.
std::map<std::string, TComponentConstructor, std::less<>>& Classes() {
    static std::map<std::string, TComponentConstructor, std::less<>> Registry;
    return Registry;
}

}  // namespace

TClassRegistration::TClassRegistration(std::string_view ClassName, TComponentConstructor Create) {
    Classes().insert_or_assign(std::string(ClassName), Create);
}

TComponentConstructor FindClass(std::string_view ClassName) {
    const auto Found = Classes().find(ClassName);
    return Found == Classes().end() ? nullptr : Found->second;
}

}  // namespace vcl
