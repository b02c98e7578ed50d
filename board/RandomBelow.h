#pragma once

#include <cstdint>

// The game's pseudo-random generator: one seed for the whole run, 0 when the process starts,
// never reseeded, so every run draws the same numbers.
//
// Returns a number from 0 to Range - 1 and advances the seed. Range must be positive; for any
// other Range the result is 0 and the seed stays as it is.
std::int32_t RandomBelow(std::int32_t Range);

// For tests, which each start as a fresh process does: puts the seed back to 0. The game never
// calls it.
void ResetRandomSeedForTests();
