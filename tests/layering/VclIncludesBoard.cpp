// Compiled as the framework's code is: it must fail, since the framework lies below the board
// and cannot see its headers.
#include "snake/board/Snake.h"
