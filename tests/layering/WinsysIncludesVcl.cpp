// Compiled as the window system's code is: it must fail, since the window system lies below the
// framework and cannot see its headers.
#include "snake/vcl/Form.h"
