#pragma once

// Marks a class, function or variable that other programs may use. The libraries are built
// with hidden visibility, so a shared library offers only what its installed headers mark; a
// static build carries the same marks, to no effect.
#define SNAKE_EXPORT __attribute__((visibility("default")))
