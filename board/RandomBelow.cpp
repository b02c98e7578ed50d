#include "snake/board/RandomBelow.h"

namespace {

std::uint32_t RandSeed = 0;

}  // namespace

std::int32_t RandomBelow(std::int32_t Range) {
    if (Range <= 0) {
        return 0;
    }
    // A linear congruential step modulo 2^32 (unsigned arithmetic wraps), then the upper half
    // of seed * Range, which lies in 0 .. Range - 1.
    RandSeed = RandSeed * 0x08088405u + 1u;
    const std::uint64_t Product =
        static_cast<std::uint64_t>(RandSeed) * static_cast<std::uint64_t>(Range);
    return static_cast<std::int32_t>(Product >> 32);
}

void ResetRandomSeedForTests() {
    RandSeed = 0;
}
