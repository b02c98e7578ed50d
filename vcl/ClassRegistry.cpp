#include "snake/vcl/ClassRegistry.h"

#include "snake/vcl/NameTable.h"

namespace vcl {

namespace {

// Made on first use, so that a registration in a unit that starts before this one finds it.
TNameTable<TComponentConstructor>& Classes() {
    static TNameTable<TComponentConstructor> Registry;
    return Registry;
}

}  // namespace

TClassRegistration::TClassRegistration(std::string_view ClassName, TComponentConstructor Create) {
    PutNamed(Classes(), std::string(ClassName), Create);
}

TComponentConstructor FindClass(std::string_view ClassName) {
    const TComponentConstructor* Found = FindNamed(Classes(), ClassName);
    return Found == nullptr ? nullptr : *Found;
}

}  // namespace vcl
