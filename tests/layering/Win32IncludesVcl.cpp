// Compiled as the Win32 host's code: the host lies below the framework, so this include must
// stop the compiler.
#include "snake/vcl/Form.h"
