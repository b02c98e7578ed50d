#include "snake/board/Snake.h"
#include "snake/vcl/ClassRegistry.h"

// Enters TSnake into the framework's class registry before main runs, so that a form description
// can place a board by its class name. Nothing calls into this file, so a linker that takes only
// what is called from a static library would leave it out: the board's link option asks for this
// object by name (--undefined), which keeps the file in every program that links the board.
extern "C" const vcl::TClassRegistration SnakeBoardRegistration("TSnake", &vcl::Construct<TSnake>);
