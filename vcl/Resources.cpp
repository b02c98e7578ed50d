/*
 * Keeps named blocks of data in one process-wide table. Names are folded to upper case both when
 * stored and when looked up. The table holds views and copies no data, so the registered bytes
 * must stay in place for later lookups.
 */
#include "snake/vcl/Resources.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "snake/vcl/NameTable.h"

namespace vcl {

namespace {

std::string UpperCase(std::string_view Text) {
    std::string Result(Text);
    std::transform(Result.begin(), Result.end(), Result.begin(),
                   [](unsigned char C) { return static_cast<char>(std::toupper(C)); });
    return Result;
}

// Filled by the registrations of the executable's resources before main runs.
TNameTable<std::string_view>& Table() {
    // Built on first use, so a registration in another source file can run before this file's own
    // statics exist.
    static TNameTable<std::string_view> Resources;
    return Resources;
}

}  // namespace

TResourceRegistration::TResourceRegistration(std::string_view Name, std::string_view Data) {
    PutNamed(Table(), UpperCase(Name), Data);
}

std::optional<std::string_view> FindResource(std::string_view Name) {
    const std::string_view* Found = FindNamed(Table(), UpperCase(Name));
    if (Found == nullptr) {
        return std::nullopt;
    }
    return *Found;
}

}  // namespace vcl
