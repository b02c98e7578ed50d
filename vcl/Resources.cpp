#include "snake/vcl/Resources.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace vcl {

namespace {

std::string UpperCase(std::string_view Text) {
    std::string Result(Text);
    std::transform(Result.begin(), Result.end(), Result.begin(),
                   [](unsigned char C) { return static_cast<char>(std::toupper(C)); });
    return Result;
}

// Filled by the registrations of the executable's resources before main runs.
std::map<std::string, std::string_view, std::less<>>& Table() {
    static std::map<std::string, std::string_view, std::less<>> Resources;
    return Resources;
}

}  // namespace

TResourceRegistration::TResourceRegistration(std::string_view Name, std::string_view Data) {
    Table()[UpperCase(Name)] = Data;
}

std::optional<std::string_view> FindResource(std::string_view Name) {
    const auto Found = Table().find(UpperCase(Name));
    if (Found == Table().end()) {
        return std::nullopt;
    }
    return Found->second;
}

}  // namespace vcl
