#pragma once

#include <cstdint>

namespace vcl {

using Word = std::uint16_t;

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

}  // namespace vcl
