#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vcl {

// Values by name, each name once, as a list: the framework's tables hold a few dozen names at
// most, and a tree's code in the C++ runtime would be 128 kB more in memory.
template <typename TValue>
using TNameTable = std::vector<std::pair<std::string, TValue>>;

// The value named Name, or null.
template <typename TValue>
const TValue* FindNamed(const TNameTable<TValue>& Table, std::string_view Name) {
    const auto Found = std::find_if(Table.begin(), Table.end(),
                                    [Name](const auto& Entry) { return Entry.first == Name; });
    return Found == Table.end() ? nullptr : &Found->second;
}

// Puts Value under Name, in place of the value that had that name.
template <typename TValue>
void PutNamed(TNameTable<TValue>& Table, std::string Name, TValue Value) {
    const auto Found = std::find_if(Table.begin(), Table.end(),
                                    [&Name](const auto& Entry) { return Entry.first == Name; });
    if (Found != Table.end()) {
        Found->second = std::move(Value);
    } else {
        Table.emplace_back(std::move(Name), std::move(Value));
    }
}

}  // namespace vcl
